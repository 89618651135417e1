#include "VisitNumbers.h"

#include "core/ProtocolNumber.h"
#include "db/Database.h"
#include "db/VisitTables.h"

#include <QSqlQuery>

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
    // Among numbers of one width text order is number order: the greatest is the last entry
    // of the index within the width's range. Only the range and the width are asked of the
    // database, which it estimates from its statistics and answers from the index; a text
    // that is not a number there is skipped below.
    const QString widest = QStringLiteral(
        "SELECT PROTOKOL_NO FROM \"%1\" WHERE length(PROTOKOL_NO) = %2 AND PROTOKOL_NO "
        "BETWEEN '%3' AND '%4' %5 ORDER BY PROTOKOL_NO DESC LIMIT 1");
    const auto widestOf = [&](const QString &table, const QString &below) {
        return widest.arg(table)
            .arg(ProtocolNumber::Digits)
            .arg(QStringLiteral("1").leftJustified(ProtocolNumber::Digits, u'0'),
                 QString(ProtocolNumber::Digits, u'9'),
                 below.isNull() ? QString() : QStringLiteral("AND PROTOKOL_NO < ?"));
    };
    QStringList columns;
    for (const VisitTable &table : visitTables()) {
        const QString name = QString::fromLatin1(table.name);
        columns << QStringLiteral("(%1)").arg(widestOf(name, {}))
                << QStringLiteral("(SELECT max(CAST(ltrim(PROTOKOL_NO, '0') AS bigint)) FROM "
                                  "\"%1\" WHERE %2 AND length(ltrim(PROTOKOL_NO, '0')) = %3 AND "
                                  "%4)")
                       .arg(name, zeroLed)
                       .arg(ProtocolNumber::Digits)
                       .arg(digitsOnly);
    }
    QSqlQuery row = m_db.exec(QStringLiteral("SELECT ") + columns.join(QStringLiteral(", ")));
    if (!row.next()) {
        Database::checkEnd(row);
        return std::nullopt;
    }
    std::optional<qint64> highest;
    const auto consider = [&highest](qint64 number) {
        highest = highest ? std::max(*highest, number) : number;
    };
    for (qsizetype i = 0; i < visitTables().size(); ++i) {
        QString number = row.value(int(2 * i)).toString();
        while (!number.isEmpty() && !ProtocolNumber::isWellFormed(number))
            number =
                m_db.scalar(widestOf(QString::fromLatin1(visitTables()[i].name), number), {number})
                    .toString();
        if (!number.isEmpty())
            consider(number.toLongLong());
        if (const QVariant zeroLedNumber = row.value(int(2 * i + 1)); !zeroLedNumber.isNull())
            consider(zeroLedNumber.toLongLong());
    }
    return highest;
}
