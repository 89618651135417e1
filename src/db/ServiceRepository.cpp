/*
 * Reads and writes the rows of MUAYENE_ISLEM_TANIMLARI. Every reader runs the shared column list
 * and turns each row into a Service through serviceFrom(). Prices are stored as Money units, and
 * dates go through DateText in both directions. Each writer reports, from the count of rows it
 * touched, whether the service existed.
 */
#include "ServiceRepository.h"

#include "core/DateText.h"
#include "db/Database.h"

#include <QSqlQuery>

namespace {

// serviceFrom() reads these columns by position, so adding or moving a column means changing both
// places.
const QString selectServices =
    QStringLiteral("SELECT HIZMET_NO, HIZMETIN_TANIMI, HIZMETIN_FIYATI, EKLENME_TARIHI, "
                   "DUZENLEME_TARIHI, RENK FROM MUAYENE_ISLEM_TANIMLARI");

Service serviceFrom(const QSqlQuery &query)
{
    Service service;
    service.HIZMET_NO = query.value(0).toLongLong();
    service.HIZMETIN_TANIMI = query.value(1).toString();
    // The price is kept as an integer count of units, the same value that add() and update() write
    // through units().
    service.HIZMETIN_FIYATI = Money::fromUnits(query.value(2).toLongLong());
    service.EKLENME_TARIHI = DateText::fromSqlDate(query.value(3));
    service.DUZENLEME_TARIHI = DateText::fromSqlDate(query.value(4));
    service.RENK = query.value(5).toString();
    return service;
}

} // namespace

QList<Service> ServiceRepository::all() const
{
    QList<Service> services;
    QSqlQuery query = m_db.exec(selectServices + QStringLiteral(" ORDER BY HIZMET_NO"));
    while (query.next())
        services << serviceFrom(query);
    // Called once next() has returned false, on the ended query.
    Database::checkEnd(query);
    return services;
}

std::optional<Service> ServiceRepository::find(qint64 serviceNo) const
{
    QSqlQuery query =
        m_db.exec(selectServices + QStringLiteral(" WHERE HIZMET_NO = ?"), {serviceNo});
    // No matching row gives nothing; checkEnd is still called on the ended query.
    if (!query.next()) {
        Database::checkEnd(query);
        return std::nullopt;
    }
    return serviceFrom(query);
}

std::optional<Service> ServiceRepository::findByName(const QString &name) const
{
    QSqlQuery query = m_db.exec(
        selectServices + QStringLiteral(" WHERE HIZMETIN_TANIMI = ? ORDER BY HIZMET_NO LIMIT 1"),
        {name});
    if (!query.next()) {
        Database::checkEnd(query);
        return std::nullopt;
    }
    return serviceFrom(query);
}

qint64 ServiceRepository::add(const Service &service)
{
    // The table assigns the number; insert()'s result is returned as the new service's number.
    return m_db.insert(
        QStringLiteral("MUAYENE_ISLEM_TANIMLARI"),
        {{QStringLiteral("HIZMETIN_TANIMI"), service.HIZMETIN_TANIMI},
         {QStringLiteral("HIZMETIN_FIYATI"), service.HIZMETIN_FIYATI.units()},
         {QStringLiteral("EKLENME_TARIHI"), DateText::toSqlDate(service.EKLENME_TARIHI)},
         {QStringLiteral("DUZENLEME_TARIHI"), DateText::toSqlDate(service.DUZENLEME_TARIHI)},
         {QStringLiteral("RENK"), service.RENK}});
}

bool ServiceRepository::update(const Service &service, bool writeColour)
{
    // EKLENME_TARIHI is not among the fields, so the date a service was added stays as first
    // stored.
    Database::Fields fields{
        {QStringLiteral("HIZMETIN_TANIMI"), service.HIZMETIN_TANIMI},
        {QStringLiteral("HIZMETIN_FIYATI"), service.HIZMETIN_FIYATI.units()},
        {QStringLiteral("DUZENLEME_TARIHI"), DateText::toSqlDate(service.DUZENLEME_TARIHI)}};
    // Without writeColour, the stored RENK is left as it is.
    if (writeColour)
        fields.append({QStringLiteral("RENK"), service.RENK});
    // A count of changed rows above zero means the service still existed.
    return m_db.update(QStringLiteral("MUAYENE_ISLEM_TANIMLARI"), fields,
                       QStringLiteral("HIZMET_NO = ?"), {service.HIZMET_NO}) > 0;
}

bool ServiceRepository::setColour(qint64 serviceNo, const QString &colour)
{
    return m_db.update(QStringLiteral("MUAYENE_ISLEM_TANIMLARI"),
                       {{QStringLiteral("RENK"), colour}}, QStringLiteral("HIZMET_NO = ?"),
                       {serviceNo}) > 0;
}

bool ServiceRepository::remove(qint64 serviceNo)
{
    // The count of deleted rows tells whether a service of that number existed.
    return m_db.exec(QStringLiteral("DELETE FROM MUAYENE_ISLEM_TANIMLARI WHERE HIZMET_NO = ?"),
                     {serviceNo})
               .numRowsAffected() > 0;
}
