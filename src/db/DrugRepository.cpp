/*
 * Maps drug catalogue rows (ilacListesi) to CatalogDrug and back. Single-drug reads go through
 * first(); add() and change() share the column list from fieldsOf(). listQuery() only builds a
 * statement for the caller to run.
 */
#include "DrugRepository.h"

#include "db/Database.h"

#include <QSqlRecord>

namespace {

// The row number "no" is left out because it is the key: add() lets the insert assign it, and
// change() uses it only in the WHERE clause. The pregnancy warning is stored as its integer value.
Database::Fields fieldsOf(const CatalogDrug &drug)
{
    return {{QStringLiteral("ilacAdi"), drug.ilacAdi},
            {QStringLiteral("etkenMadde"), drug.etkenMadde},
            {QStringLiteral("ilacSinifi"), drug.ilacSinifi},
            {QStringLiteral("gebelikUyarisi"), int(drug.gebelikUyarisi)}};
}

} // namespace

// where is pasted into the SQL text, and value is bound to the single placeholder. Its callers
// pass only the fixed names "no" and "ilacAdi". With duplicate names, ORDER BY no picks the
// lowest-numbered row.
std::optional<CatalogDrug> DrugRepository::first(const QString &where, const QVariant &value) const
{
    const QList<QSqlRecord> rows =
        m_db.records(QStringLiteral("SELECT no, ilacAdi, etkenMadde, ilacSinifi, gebelikUyarisi "
                                    "FROM ilacListesi WHERE %1 = ? ORDER BY no LIMIT 1")
                         .arg(where),
                     {value});
    if (rows.isEmpty())
        return std::nullopt;
    const QSqlRecord &row = rows.first();
    // Column 4 holds the stored integer, which DrugSafety::pregnancyOf turns back into the enum.
    return CatalogDrug{row.value(0).toLongLong(), row.value(1).toString(), row.value(2).toString(),
                       row.value(3).toString(), DrugSafety::pregnancyOf(row.value(4).toInt())};
}

std::optional<CatalogDrug> DrugRepository::find(qint64 no) const
{
    return first(QStringLiteral("no"), no);
}

std::optional<CatalogDrug> DrugRepository::findByName(const QString &name) const
{
    return first(QStringLiteral("ilacAdi"), name);
}

qint64 DrugRepository::add(const CatalogDrug &drug)
{
    return m_db.insert(QStringLiteral("ilacListesi"), fieldsOf(drug));
}

bool DrugRepository::change(const CatalogDrug &drug)
{
    // A count of 0 means no row has that number any more, so the result is false.
    return m_db.update(QStringLiteral("ilacListesi"), fieldsOf(drug), QStringLiteral("no = ?"),
                       {drug.no}) > 0;
}

SqlStatement DrugRepository::listQuery(const QString &text)
{
    const QString select = QStringLiteral(
        "SELECT ilacAdi, etkenMadde, ilacSinifi, gebelikUyarisi, no FROM ilacListesi ");
    const QString order = QStringLiteral("ORDER BY ilacAdi COLLATE TURKCE");
    if (text.isEmpty())
        return SqlStatement{select + order, {}};
    // The text is bound as the parameter of trcontains. Both branches share the same select and
    // Turkish ordering.
    return SqlStatement{select + QStringLiteral("WHERE trcontains(ilacAdi, ?) ") + order, {text}};
}
