/*
 * Reads and writes DETAYLI_USG rows as DetailedUltrasound values. read() builds the SELECT from
 * six fixed columns plus DetailedUltrasound::textColumns() and appends a WHERE tail with its
 * parameters from the caller; findByProtocol and allOf pass such tails. save() finds the visit's
 * row and then updates it or inserts a new one inside one Database transaction. It picks the same
 * lowest-ID row that findByProtocol returns.
 */
#include "DetailedUltrasoundRepository.h"

#include "core/DateText.h"
#include "db/Database.h"

#include <QSqlRecord>

namespace {

// The fields an update may change are the name, both dates and every text column, never HASTA_NO
// or PROTOKOL_NO. A column missing from texts is written with the empty value text() gives.
Database::Fields editedFields(const DetailedUltrasound &ultrasound)
{
    Database::Fields fields{{QStringLiteral("HASTA_ADI"), ultrasound.HASTA_ADI},
                            {QStringLiteral("TARIH"), DateText::toSqlDate(ultrasound.TARIH)},
                            {QStringLiteral("SAT"), DateText::toSqlDate(ultrasound.SAT)}};
    for (const QString &column : DetailedUltrasound::textColumns())
        fields.append({column, ultrasound.text(column)});
    return fields;
}

} // namespace

QList<DetailedUltrasound> DetailedUltrasoundRepository::read(const QString &where,
                                                             const QVariantList &params) const
{
    QStringList columns{QStringLiteral("ID"),        QStringLiteral("HASTA_NO"),
                        QStringLiteral("HASTA_ADI"), QStringLiteral("PROTOKOL_NO"),
                        QStringLiteral("TARIH"),     QStringLiteral("SAT")};
    columns << DetailedUltrasound::textColumns();
    QList<DetailedUltrasound> found;
    // where is pasted into the SQL as given, so it may carry ORDER BY and LIMIT; only params are
    // bound.
    for (const QSqlRecord &row : m_db.records(QStringLiteral("SELECT %1 FROM DETAYLI_USG WHERE %2")
                                                  .arg(columns.join(QStringLiteral(", ")), where),
                                              params)) {
        DetailedUltrasound u;
        // The first six values are read by position and must match the order of columns above; the
        // text columns are read by name.
        u.ID = row.value(0).toLongLong();
        u.HASTA_NO = row.value(1).toLongLong();
        u.HASTA_ADI = row.value(2).toString();
        u.PROTOKOL_NO = row.value(3).toString();
        u.TARIH = DateText::fromSqlDate(row.value(4));
        u.SAT = DateText::fromSqlDate(row.value(5));
        for (const QString &column : DetailedUltrasound::textColumns())
            u.texts.insert(column, row.value(column).toString());
        found.append(u);
    }
    return found;
}

std::optional<DetailedUltrasound>
DetailedUltrasoundRepository::findByProtocol(const QString &protocolNo) const
{
    const QList<DetailedUltrasound> rows =
        read(QStringLiteral("PROTOKOL_NO = ? ORDER BY ID LIMIT 1"), {protocolNo});
    if (rows.isEmpty())
        return std::nullopt;
    return rows.first();
}

QList<DetailedUltrasound> DetailedUltrasoundRepository::allOf(qint64 patientNo) const
{
    return read(QStringLiteral("HASTA_NO = ? ORDER BY TARIH, ID"), {patientNo});
}

DetailedUltrasoundRepository::Saved
DetailedUltrasoundRepository::save(const DetailedUltrasound &ultrasound)
{
    return m_db.transaction([&] {
        const QVariant existing = m_db.scalar(
            QStringLiteral("SELECT ID FROM DETAYLI_USG WHERE PROTOKOL_NO = ? ORDER BY ID LIMIT 1"),
            {ultrasound.PROTOKOL_NO});
        if (existing.isValid()) {
            m_db.update(QStringLiteral("DETAYLI_USG"), editedFields(ultrasound),
                        QStringLiteral("ID = ?"), {existing});
            return Saved::Updated;
        }
        // A new row gets the patient and protocol number first, then the edited fields; any throw
        // rolls the transaction back.
        Database::Fields fields{{QStringLiteral("HASTA_NO"), ultrasound.HASTA_NO},
                                {QStringLiteral("PROTOKOL_NO"), ultrasound.PROTOKOL_NO}};
        fields << editedFields(ultrasound);
        m_db.insert(QStringLiteral("DETAYLI_USG"), fields);
        return Saved::Added;
    });
}
