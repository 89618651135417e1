#include "ServiceRepository.h"

#include "core/DateText.h"
#include "db/Database.h"

#include <QSqlQuery>

namespace {

const QString selectServices =
    QStringLiteral("SELECT HIZMET_NO, HIZMETIN_TANIMI, HIZMETIN_FIYATI, EKLENME_TARIHI, "
                   "DUZENLEME_TARIHI, RENK FROM MUAYENE_ISLEM_TANIMLARI");

Service serviceFrom(const QSqlQuery &query)
{
    Service service;
    service.HIZMET_NO = query.value(0).toLongLong();
    service.HIZMETIN_TANIMI = query.value(1).toString();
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
    return services;
}

std::optional<Service> ServiceRepository::findByName(const QString &name) const
{
    QSqlQuery query = m_db.exec(
        selectServices + QStringLiteral(" WHERE HIZMETIN_TANIMI = ? ORDER BY HIZMET_NO LIMIT 1"),
        {name});
    if (!query.next())
        return std::nullopt;
    return serviceFrom(query);
}
