/*
 * Generates the SQL that creates and keeps the daily totals tables. The Feed list describes, for
 * each source table, which totals table it feeds, the key columns, the row condition and the
 * counted figures. Every value is SQL text with a %1 row prefix. From that list it builds each
 * totals table once, engine-specific triggers that add a new row's figures and subtract an old
 * row's through an INSERT … ON CONFLICT upsert, and one grouped backfill per feed. statements()
 * joins them in that order.
 */
#include "DailyTotals.h"

#include "db/Database.h"
#include "db/PostgresDialect.h"

#include <functional>

namespace DailyTotals {

namespace {

// A column of a totals table with its kind, and its value for one counted row: SQL over the
// row's columns, each name after %1 ("new.", "old." or nothing).
struct Column
{
    // Column name in the totals table.
    QString name;
    // Column type and constraints as written into CREATE TABLE.
    QString kind;
    // SQL expression over the counted row, with %1 where its prefix goes.
    QString value;
};

// What one totals table counts of one table's rows: under which key, which rows, what of each.
struct Feed
{
    // Prefix for the trigger names: SQLite adds _ekle, _sil and _guncelle, while PostgreSQL uses
    // it as is for both the function and the trigger.
    QString name; // of its triggers
    QString table;
    // Several feeds share one totals table, and each writes only its own figures.
    QString totals;
    // These columns form the totals table's primary key and the ON CONFLICT target.
    QList<Column> keys;
    QString condition; // over the row, as the values
    QList<Column> figures;
    // The update triggers fire only when one of these columns changes, so a column the feed reads
    // but which is missing here would leave the totals stale when it is edited.
    QStringList read; // the row's columns the keys, the condition and the figures read
};

// A row without a date is counted under the key ''. On a new row this gives COALESCE(new."Tarih",
// '').
Column dateKey(const QString &column)
{
    return {QStringLiteral("TARIH"), QStringLiteral("DATE_TEXT NOT NULL"),
            QStringLiteral("COALESCE(%1") + Database::quoted(column) + QStringLiteral(", '')")};
}

// Adds 1 for each counted row, or -1 when the row is removed.
Column count(const QString &name)
{
    return {name, QStringLiteral("INTEGER NOT NULL DEFAULT 0"), QStringLiteral("1")};
}

// value is inserted as raw SQL, so callers pass literals: '1' for a text column, 1 for a number.
// countWhere("KABUL_BITEN", "Kabul", "'1'") on "new." gives CASE WHEN new."Kabul" = '1' THEN 1
// ELSE 0 END.
Column countWhere(const QString &name, const QString &column, const QString &value)
{
    return {name, QStringLiteral("INTEGER NOT NULL DEFAULT 0"),
            QStringLiteral("CASE WHEN %1") + Database::quoted(column) + QStringLiteral(" = ") +
                value + QStringLiteral(" THEN 1 ELSE 0 END")};
}

const QList<Feed> &feeds()
{
    // Built once on first use. For a shared totals table, the first feed naming it supplies the
    // key columns and every feed naming it adds figure columns. A missing FATURA_FIYATI adds 0 to
    // FATURA_TUTARI.
    static const QList<Feed> list{
        {QStringLiteral("Randevu_ozet"),
         QStringLiteral("Randevu"),
         QStringLiteral("GUNLUK_OZET"),
         {dateKey(QStringLiteral("Tarih"))},
         QStringLiteral("true"),
         {count(QStringLiteral("KABUL")),
          countWhere(QStringLiteral("KABUL_BITEN"), QStringLiteral("Kabul"), QStringLiteral("'1'")),
          countWhere(QStringLiteral("KABUL_BEKLEYEN"), QStringLiteral("Kabul"),
                     QStringLiteral("'0'")),
          countWhere(QStringLiteral("KABUL_IPTAL"), QStringLiteral("Kabul"), QStringLiteral("'3'")),
          countWhere(QStringLiteral("KABUL_GELMEYEN"), QStringLiteral("Kabul"),
                     QStringLiteral("'2'"))},
         {QStringLiteral("Tarih"), QStringLiteral("Kabul")}},
        {QStringLiteral("MUAYENE_TAKIP_ozet"),
         QStringLiteral("MUAYENE_TAKIP"),
         QStringLiteral("GUNLUK_OZET"),
         {dateKey(QStringLiteral("TARIH"))},
         QStringLiteral("true"),
         {count(QStringLiteral("MUAYENE")),
          countWhere(QStringLiteral("MUAYENE_KONTROL"), QStringLiteral("KONTROL"),
                     QStringLiteral("1")),
          countWhere(QStringLiteral("MUAYENE_FATURALI"), QStringLiteral("FATURALI"),
                     QStringLiteral("1")),
          countWhere(QStringLiteral("MUAYENE_FATURASIZ"), QStringLiteral("FATURALI"),
                     QStringLiteral("0")),
          {QStringLiteral("FATURA_TUTARI"), QStringLiteral("CURRENCY_INT NOT NULL DEFAULT 0"),
           QStringLiteral("COALESCE(%1\"FATURA_FIYATI\", 0)")}},
         {QStringLiteral("TARIH"), QStringLiteral("KONTROL"), QStringLiteral("FATURALI"),
          QStringLiteral("FATURA_FIYATI")}},
        // An examination without a service adds no list price.
        {QStringLiteral("MUAYENE_TAKIP_hizmet_ozet"),
         QStringLiteral("MUAYENE_TAKIP"),
         QStringLiteral("GUNLUK_OZET_HIZMET"),
         {dateKey(QStringLiteral("TARIH")),
          {QStringLiteral("HIZMET_NO"), QStringLiteral("INTEGER NOT NULL"),
           QStringLiteral("%1\"FATURA_HIZMET_NO\"")}},
         QStringLiteral("%1\"FATURA_HIZMET_NO\" IS NOT NULL"),
         {count(QStringLiteral("MUAYENE"))},
         {QStringLiteral("TARIH"), QStringLiteral("FATURA_HIZMET_NO")}},
        {QStringLiteral("ANA_Receteler_ozet"),
         QStringLiteral("ANA_Receteler"),
         QStringLiteral("GUNLUK_OZET"),
         {dateKey(QStringLiteral("Tarih"))},
         QStringLiteral("true"),
         {count(QStringLiteral("RECETE"))},
         {QStringLiteral("Tarih")}},
    };
    return list;
}

// sql with the row's columns named after row ("new.", "old." or nothing).
QString onRow(const QString &sql, const QString &row)
{
    // Plain replacement puts the prefix before every %1 in the text. With an empty prefix the
    // column names stay bare, which the backfill needs.
    return QString(sql).replace(QStringLiteral("%1"), row);
}

QStringList quotedAll(const QStringList &names)
{
    QStringList quotedNames;
    for (const QString &name : names)
        quotedNames << Database::quoted(name);
    return quotedNames;
}

QStringList namesOf(const QList<Column> &columns)
{
    QStringList names;
    for (const Column &column : columns)
        names << column.name;
    return quotedAll(names);
}

// Adds the values to the totals' row of their key, which is made when the key has none:
// "INSERT … SELECT values WHERE condition ON CONFLICT (key) DO UPDATE SET figure = figure + …".
// select gives each column's SELECT term from its value.
QString added(const Feed &feed, const QString &from, const QString &row,
              const std::function<QString(const Column &)> &select, const QString &grouping)
{
    // Terms are the key values followed by each figure's SELECT term. Each SET adds the incoming
    // value to the stored one. For example, "KABUL" = "GUNLUK_OZET"."KABUL" + excluded."KABUL".
    QStringList terms;
    for (const Column &key : feed.keys)
        terms << onRow(key.value, row);
    QStringList sums;
    for (const Column &figure : feed.figures) {
        terms << select(figure);
        sums << QStringLiteral("%1 = %2.%1 + excluded.%1")
                    .arg(Database::quoted(figure.name), Database::quoted(feed.totals));
    }
    // The WHERE keeps SQLite from reading ON CONFLICT as a join's condition.
    return QStringLiteral("INSERT INTO %1 (%2) SELECT %3%4 WHERE %5%6 ON CONFLICT (%7) DO UPDATE "
                          "SET %8")
        .arg(Database::quoted(feed.totals), (namesOf(feed.keys) + namesOf(feed.figures)).join(u','),
             terms.join(u','), from, onRow(feed.condition, row), grouping,
             namesOf(feed.keys).join(u','), sums.join(u','));
}

// One row's figures added to its day (sign "") or taken from it (sign "-").
QString rowAdded(const Feed &feed, const QString &row, const QString &sign)
{
    // With sign "-", each term becomes -(value). A removed row therefore subtracts exactly what
    // its insertion added, for example -(CASE WHEN old."Kabul" = '3' THEN 1 ELSE 0 END).
    return added(
        feed, QString(), row,
        [&](const Column &figure) { return sign + u'(' + onRow(figure.value, row) + u')'; },
        QString());
}

// Every row's figures, for a database that had rows before it had the totals.
QString allRowsAdded(const Feed &feed)
{
    // The key expressions are grouped by their positions in the SELECT. One key gives GROUP BY 1,
    // two give GROUP BY 1,2. The text follows the WHERE, so the condition filters rows before
    // grouping.
    QStringList positions;
    for (qsizetype i = 1; i <= feed.keys.size(); ++i)
        positions << QString::number(i);
    return added(
        feed, QStringLiteral(" FROM ") + Database::quoted(feed.table), QString(),
        [](const Column &figure) {
            // With no prefix, the figure reads the source table's own columns, summed per key.
            return QStringLiteral("SUM(") + onRow(figure.value, QString()) + u')';
        },
        QStringLiteral(" GROUP BY ") + positions.join(u','));
}

QStringList tableStatements(SqlDialect::Engine engine)
{
    QStringList statements;
    QStringList made;
    for (const Feed &feed : feeds()) {
        // A totals table shared by several feeds is created once.
        if (made.contains(feed.totals))
            continue;
        made << feed.totals;
        QStringList columns;
        for (const Column &key : feed.keys)
            columns << Database::quoted(key.name) + u' ' + key.kind;
        // The table gets the figure columns of every feed that writes to it. GUNLUK_OZET thus
        // holds TARIH, the five KABUL figures, the five MUAYENE figures and RECETE.
        for (const Feed &other : feeds())
            if (other.totals == feed.totals)
                for (const Column &figure : other.figures)
                    columns << Database::quoted(figure.name) + u' ' + figure.kind;
        columns << QStringLiteral("PRIMARY KEY (%1)").arg(namesOf(feed.keys).join(u','));
        const QString table =
            QStringLiteral("CREATE TABLE %1 (%2)")
                .arg(Database::quoted(feed.totals), columns.join(QStringLiteral(", ")));
        // The table text is written once in SQLite form and goes through
        // PostgresDialect::translated for the server engine.
        statements << (engine == SqlDialect::Engine::Postgres ? PostgresDialect::translated(table)
                                                              : table);
    }
    return statements;
}

QStringList sqliteTriggers(const Feed &feed)
{
    // IS NOT compares NULLs as values in SQLite, so a change from NULL to a value counts as a
    // change.
    QStringList changed;
    for (const QString &column : quotedAll(feed.read))
        changed << QStringLiteral("old.%1 IS NOT new.%1").arg(column);
    const QString on = QStringLiteral(" ON ") + Database::quoted(feed.table);
    // The update trigger subtracts the old row and then adds the new one. A row whose date moves
    // is therefore taken from its old day and added to its new one.
    return {
        QStringLiteral("CREATE TRIGGER %1 AFTER INSERT%2 BEGIN %3; END")
            .arg(Database::quoted(feed.name + QStringLiteral("_ekle")), on,
                 rowAdded(feed, QStringLiteral("new."), QString())),
        QStringLiteral("CREATE TRIGGER %1 AFTER DELETE%2 BEGIN %3; END")
            .arg(Database::quoted(feed.name + QStringLiteral("_sil")), on,
                 rowAdded(feed, QStringLiteral("old."), QStringLiteral("-"))),
        QStringLiteral("CREATE TRIGGER %1 AFTER UPDATE OF %2%3 WHEN %4 BEGIN %5; %6; END")
            .arg(Database::quoted(feed.name + QStringLiteral("_guncelle")),
                 quotedAll(feed.read).join(u','), on, changed.join(QStringLiteral(" OR ")),
                 rowAdded(feed, QStringLiteral("old."), QStringLiteral("-")),
                 rowAdded(feed, QStringLiteral("new."), QString())),
    };
}

QStringList postgresTriggers(const Feed &feed)
{
    // IS NOT DISTINCT FROM treats two NULLs as equal. An update that changes none of the read
    // columns returns before touching the totals.
    QStringList unchanged;
    for (const QString &column : quotedAll(feed.read))
        unchanged << QStringLiteral("OLD.%1 IS NOT DISTINCT FROM NEW.%1").arg(column);
    // One function serves all three operations by TG_OP. Delete and update subtract OLD, and
    // insert and update add NEW. Its return value is not used for an AFTER trigger, hence RETURN
    // NULL.
    return {
        QStringLiteral("CREATE FUNCTION %1() RETURNS trigger LANGUAGE plpgsql AS $$\nBEGIN\n"
                       "    IF TG_OP = 'UPDATE' AND %2 THEN\n        RETURN NULL;\n    END IF;\n"
                       "    IF TG_OP <> 'INSERT' THEN\n        %3;\n    END IF;\n"
                       "    IF TG_OP <> 'DELETE' THEN\n        %4;\n    END IF;\n"
                       "    RETURN NULL;\nEND\n$$")
            .arg(Database::quoted(feed.name), unchanged.join(QStringLiteral(" AND ")),
                 rowAdded(feed, QStringLiteral("OLD."), QStringLiteral("-")),
                 rowAdded(feed, QStringLiteral("NEW."), QString())),
        QStringLiteral("CREATE TRIGGER %1 AFTER INSERT OR DELETE OR UPDATE OF %2 ON %3 FOR EACH "
                       "ROW EXECUTE FUNCTION %1()")
            .arg(Database::quoted(feed.name), quotedAll(feed.read).join(u','),
                 Database::quoted(feed.table)),
    };
}

} // namespace

QStringList statements(SqlDialect::Engine engine)
{
    // Tables come first because the triggers and the backfill write into them. The backfill writes
    // only the totals tables, so it fires none of the source triggers.
    QStringList result = tableStatements(engine);
    for (const Feed &feed : feeds())
        result << (engine == SqlDialect::Engine::Postgres ? postgresTriggers(feed)
                                                          : sqliteTriggers(feed));
    for (const Feed &feed : feeds())
        result << allRowsAdded(feed);
    return result;
}

} // namespace DailyTotals
