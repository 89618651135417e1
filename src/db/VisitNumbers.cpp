#include "VisitNumbers.h"

#include "core/ProtocolNumber.h"
#include "db/Database.h"
#include "db/VisitTables.h"

namespace {

// Only digits. The numbers written with leading zeros are the index's range from "0" up to
// (not including) "1": in practice none or a few rows.
const QString digitsOnly = QStringLiteral("trim(PROTOKOL_NO, '0123456789') = ''");
const QString zeroLed = QStringLiteral("PROTOKOL_NO >= '0' AND PROTOKOL_NO < '1'");

} // namespace

bool VisitNumbers::inUse(const QString &number, const QString &except) const
{
    QStringList selects;
    QVariantList params;
    for (const VisitTable &table : visitTables()) {
        const QString name = QString::fromLatin1(table.name);
        selects << QStringLiteral("SELECT 1 FROM \"%1\" WHERE PROTOKOL_NO = ?").arg(name)
                << QStringLiteral("SELECT 1 FROM \"%1\" WHERE %2 AND ltrim(PROTOKOL_NO, '0') = ? "
                                  "AND PROTOKOL_NO <> ?")
                       .arg(name, zeroLed);
        params << number << number << except;
    }
    return m_db
        .scalar(selects.join(QStringLiteral(" UNION ALL ")) + QStringLiteral(" LIMIT 1"), params)
        .isValid();
}

std::optional<qint64> VisitNumbers::highest() const
{
    // Among numbers of one width text order is number order: the greatest is the last entry of
    // the index within the width's range.
    const QString lowest = QStringLiteral("1").leftJustified(ProtocolNumber::Digits, u'0');
    const QString greatest = QString(ProtocolNumber::Digits, u'9');
    QStringList candidates;
    for (const VisitTable &table : visitTables()) {
        const QString name = QString::fromLatin1(table.name);
        candidates
            << QStringLiteral("SELECT (SELECT CAST(PROTOKOL_NO AS bigint) FROM \"%1\" WHERE "
                              "length(PROTOKOL_NO) = %2 AND PROTOKOL_NO BETWEEN '%3' AND '%4' AND "
                              "%5 ORDER BY PROTOKOL_NO DESC LIMIT 1) AS number")
                   .arg(name)
                   .arg(ProtocolNumber::Digits)
                   .arg(lowest, greatest, digitsOnly)
            << QStringLiteral(
                   "SELECT (SELECT max(CAST(ltrim(PROTOKOL_NO, '0') AS bigint)) FROM "
                   "\"%1\" WHERE %2 AND length(ltrim(PROTOKOL_NO, '0')) = %3 AND %4) AS number")
                   .arg(name, zeroLed)
                   .arg(ProtocolNumber::Digits)
                   .arg(digitsOnly);
    }
    const QVariant value = m_db.scalar(QStringLiteral("SELECT max(number) FROM (%1) AS candidates")
                                           .arg(candidates.join(QStringLiteral(" UNION ALL "))));
    if (value.isNull())
        return std::nullopt;
    return value.toLongLong();
}
