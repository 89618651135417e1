/*
 * Stores and reads the clinic's expenses in MasrafGiderler and the expense groups in
 * MasrafGruplari. whereOf turns a Filter into one WHERE clause with its bound parameters. listing,
 * expenses and sum all append that same clause, so the shown list, the loaded records and the
 * total cover the same rows. Amounts travel as integer Money units in Miktar. addGroup and
 * renameGroup run nameTaken inside the same transaction as their write, so group names stay unique
 * without regard to letter case.
 */
#include "ExpenseRepository.h"

#include "core/DateText.h"
#include "db/Database.h"

#include <QSqlRecord>

namespace {

// A WHERE clause and the values for its placeholders in the same order; sql stays empty when the
// filter sets nothing.
struct Where
{
    QString sql;
    QVariantList params;
};

// Conditions go in the fixed order from, to, groupNo, each parameter pushed just as its
// placeholder is added. A filter with only to and groupNo 4 gives " WHERE Tarih <= ? AND GrupNo =
// ?" with the SQL date and 4.
Where whereOf(const ExpenseRepository::Filter &filter)
{
    QStringList conditions;
    Where where;
    if (filter.from) {
        conditions << QStringLiteral("Tarih >= ?");
        where.params << DateText::toSqlDate(*filter.from);
    }
    if (filter.to) {
        conditions << QStringLiteral("Tarih <= ?");
        where.params << DateText::toSqlDate(*filter.to);
    }
    if (filter.groupNo) {
        conditions << QStringLiteral("GrupNo = ?");
        where.params << *filter.groupNo;
    }
    // With no condition sql stays empty, so the %1 in each query vanishes and every expense is
    // selected.
    if (!conditions.isEmpty())
        where.sql = QStringLiteral(" WHERE ") + conditions.join(QStringLiteral(" AND "));
    return where;
}

} // namespace

qint64 ExpenseRepository::add(const Expense &e)
{
    // deger is always written as 1. An expense without a group stores GrupNo as NULL, which
    // expenses() reads back as no group.
    return m_db.insert(QStringLiteral("MasrafGiderler"),
                       {{QStringLiteral("GiderAdi"), e.GiderAdi},
                        {QStringLiteral("GiderAciklamasi"), e.GiderAciklamasi},
                        {QStringLiteral("Miktar"), e.Miktar.units()},
                        {QStringLiteral("Tarih"), DateText::toSqlDate(e.Tarih)},
                        {QStringLiteral("DetayliTarih"), DateText::toSqlTime(e.DetayliTarih)},
                        {QStringLiteral("deger"), 1},
                        {QStringLiteral("GrupAdi"), e.GrupAdi},
                        {QStringLiteral("GrupNo"), e.GrupNo ? QVariant(*e.GrupNo) : QVariant()},
                        {QStringLiteral("KullaniciTuru"), e.KullaniciTuru},
                        {QStringLiteral("KullaniciAdi"), e.KullaniciAdi}});
}

void ExpenseRepository::remove(qint64 kimlik)
{
    // An unknown Kimlik deletes nothing.
    m_db.exec(QStringLiteral("DELETE FROM MasrafGiderler WHERE Kimlik = ?"), {kimlik});
}

SqlStatement ExpenseRepository::listing(const Filter &filter) const
{
    const Where where = whereOf(filter);
    // The selected columns must stay in the order of the header's Column enum, which names
    // listing()'s columns.
    return {QStringLiteral("SELECT Tarih, GiderAdi, GiderAciklamasi, GrupAdi, Miktar, Kimlik FROM "
                           "MasrafGiderler%1 ORDER BY Kimlik DESC")
                .arg(where.sql),
            where.params};
}

QList<Expense> ExpenseRepository::expenses(const Filter &filter) const
{
    const Where where = whereOf(filter);
    QList<Expense> result;
    // Fields are read by column name, so the SELECT * column order does not matter here.
    for (const QSqlRecord &r : m_db.records(
             QStringLiteral("SELECT * FROM MasrafGiderler%1 ORDER BY Kimlik DESC").arg(where.sql),
             where.params)) {
        Expense e;
        e.Kimlik = r.value(QStringLiteral("Kimlik")).toLongLong();
        e.Tarih = DateText::fromSqlDate(r.value(QStringLiteral("Tarih")));
        e.DetayliTarih = DateText::fromSqlTime(r.value(QStringLiteral("DetayliTarih")));
        e.Miktar = Money::fromUnits(r.value(QStringLiteral("Miktar")).toLongLong());
        e.GiderAdi = r.value(QStringLiteral("GiderAdi")).toString();
        e.GiderAciklamasi = r.value(QStringLiteral("GiderAciklamasi")).toString();
        e.GrupAdi = r.value(QStringLiteral("GrupAdi")).toString();
        const QVariant groupNo = r.value(QStringLiteral("GrupNo"));
        // A NULL GrupNo stays as no group instead of becoming group 0.
        if (!groupNo.isNull())
            e.GrupNo = groupNo.toLongLong();
        e.KullaniciTuru = r.value(QStringLiteral("KullaniciTuru")).toString();
        e.KullaniciAdi = r.value(QStringLiteral("KullaniciAdi")).toString();
        result << e;
    }
    return result;
}

Money ExpenseRepository::sum(const Filter &filter) const
{
    const Where where = whereOf(filter);
    // coalesce turns the NULL sum of an empty selection into 0 units.
    return Money::fromUnits(
        m_db.scalar(QStringLiteral("SELECT coalesce(sum(Miktar), 0) FROM MasrafGiderler%1")
                        .arg(where.sql),
                    where.params)
            .toLongLong());
}

QList<ExpenseGroup> ExpenseRepository::groups() const
{
    QList<ExpenseGroup> result;
    for (const QSqlRecord &r :
         m_db.records(QStringLiteral("SELECT no, GrupAdi FROM MasrafGruplari ORDER BY no")))
        result << ExpenseGroup{r.value(0).toLongLong(), r.value(1).toString()};
    return result;
}

SqlStatement ExpenseRepository::groupListing(const QString &namePart) const
{
    // An empty namePart drops the trcontains condition entirely, listing every group.
    if (namePart.isEmpty())
        return {QStringLiteral(
                    "SELECT no, GrupAdi FROM MasrafGruplari ORDER BY GrupAdi COLLATE TURKCE"),
                {}};
    return {QStringLiteral("SELECT no, GrupAdi FROM MasrafGruplari WHERE trcontains(GrupAdi, ?) "
                           "ORDER BY GrupAdi COLLATE TURKCE"),
            {namePart}};
}

std::optional<ExpenseGroup> ExpenseRepository::groupNamed(const QString &name) const
{
    // A plain '=' match on the stored name; of several rows with that name, the lowest no is
    // returned.
    const QList<QSqlRecord> rows = m_db.records(
        QStringLiteral("SELECT no, GrupAdi FROM MasrafGruplari WHERE GrupAdi = ? ORDER BY no "
                       "LIMIT 1"),
        {name});
    if (rows.isEmpty())
        return std::nullopt;
    return ExpenseGroup{rows.first().value(0).toLongLong(), rows.first().value(1).toString()};
}

// Both sides go through trlower, so names differing only in letter case clash. exceptNo leaves one
// group out: renameGroup passes the group's own no, so keeping its current name is no clash.
bool ExpenseRepository::nameTaken(const QString &name, qint64 exceptNo) const
{
    return m_db
        .scalar(QStringLiteral("SELECT 1 FROM MasrafGruplari WHERE trlower(GrupAdi) = trlower(?) "
                               "AND no <> ? LIMIT 1"),
                {name, exceptNo})
        .isValid();
}

std::optional<qint64> ExpenseRepository::addGroup(const QString &name)
{
    // Checked and written under the write lock: two workstations adding the same name at once
    // get one group.
    return m_db.transaction([&]() -> std::optional<qint64> {
        // The check runs in the same transaction as the insert, so both see the same rows.
        if (nameTaken(name, 0))
            return std::nullopt;
        return m_db.insert(QStringLiteral("MasrafGruplari"), {{QStringLiteral("GrupAdi"), name}});
    });
}

bool ExpenseRepository::renameGroup(qint64 no, const QString &name)
{
    return m_db.transaction([&] {
        // Keeping the name, or changing only its case, passes because the group itself is
        // excluded.
        if (nameTaken(name, no))
            return false;
        m_db.update(QStringLiteral("MasrafGruplari"), {{QStringLiteral("GrupAdi"), name}},
                    QStringLiteral("no = ?"), {no});
        return true;
    });
}

void ExpenseRepository::removeGroup(qint64 no)
{
    m_db.exec(QStringLiteral("DELETE FROM MasrafGruplari WHERE no = ?"), {no});
}
