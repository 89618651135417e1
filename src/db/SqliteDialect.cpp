#include "SqliteDialect.h"

#include "core/Log.h"
#include "db/DailyTotals.h"
#include "db/Database.h"

#include <QRegularExpression>
#include <QSqlError>
#include <QSqlRecord>

namespace {

// SQLite's result codes that the program tells apart.
constexpr int SqliteBusy = 5;
constexpr int SqliteReadOnly = 8;
constexpr int SqliteIoError = 10;
constexpr int SqliteCorrupt = 11;
constexpr int SqliteFull = 13;
constexpr int SqliteCantOpen = 14;
constexpr int SqliteConstraint = 19;
constexpr int SqliteNotADatabase = 26;

int resultCode(const QSqlError &error)
{
    return error.nativeErrorCode().toInt() & 0xff;
}

} // namespace

QStringList SqliteDialect::schemaStatements() const
{
    return statementsOf(QStringLiteral(":/db/schema.sql")) +
           statementsOf(QStringLiteral(":/db/schema-sqlite.sql")) +
           DailyTotals::statements(engine());
}

std::optional<int> SqliteDialect::schemaVersion(const Database &db) const
{
    QSqlQuery query(db.connection());
    if (!query.exec(QStringLiteral("PRAGMA application_id")) || !query.next() ||
        query.value(0).toInt() != Database::ApplicationId)
        return std::nullopt;
    if (!query.exec(QStringLiteral("PRAGMA user_version")) || !query.next())
        return std::nullopt;
    return query.value(0).toInt();
}

void SqliteDialect::setSchemaVersion(Database &db, int version) const
{
    db.exec(QStringLiteral("PRAGMA application_id=%1").arg(Database::ApplicationId));
    db.exec(QStringLiteral("PRAGMA user_version=%1").arg(version));
}

QString SqliteDialect::insertStatement(const Database &, const QString &table,
                                       const QStringList &quotedColumns) const
{
    return plainInsert(table, quotedColumns);
}

qint64 SqliteDialect::insertedKey(QSqlQuery &query) const
{
    return query.lastInsertId().toLongLong();
}

QHash<QString, int> SqliteDialect::textLimits(const Database &db, const QString &table) const
{
    static const QRegularExpression sized(QStringLiteral("^VARCHAR\\((\\d+)\\)$"),
                                          QRegularExpression::CaseInsensitiveOption);
    QHash<QString, int> columns;
    QSqlQuery info = db.exec(QStringLiteral("PRAGMA table_info(%1)").arg(Database::quoted(table)));
    while (info.next()) {
        const auto match = sized.match(info.value(2).toString());
        if (match.hasMatch())
            columns.insert(folded(info.value(1).toString()), match.captured(1).toInt());
    }
    return columns;
}

// A trigram full-text table "<table>_arama" beside the table, kept by triggers.
QString SqliteDialect::searchSource(const QString &table, const QString &key,
                                    const QString &column) const
{
    return QStringLiteral("(SELECT rowid AS found FROM %1 WHERE %2 MATCH ?) CROSS JOIN %3 ON %4 = "
                          "found")
        .arg(Database::quoted(table + QStringLiteral("_arama")), Database::quoted(column),
             Database::quoted(table), Database::quoted(key));
}

QString SqliteDialect::searchCount(const QString &table, const QString &column) const
{
    return QStringLiteral("SELECT count(*) FROM (SELECT 1 FROM %1 WHERE %2 MATCH ? LIMIT ?)")
        .arg(Database::quoted(table + QStringLiteral("_arama")), Database::quoted(column));
}

QString SqliteDialect::searchPhrase(const QString &lowerPiece) const
{
    // One phrase, quoted as a name is: whatever the piece holds (quotes, AND, *, :, brackets)
    // is text to find, not the index's query syntax.
    return Database::quoted(lowerPiece);
}

qint64 SqliteDialect::lastKey(const Database &db, const QString &table) const
{
    // Table names are the same whatever their letter case, as everywhere in SQLite.
    return db
        .scalar(QStringLiteral("SELECT seq FROM sqlite_sequence WHERE name = ? COLLATE NOCASE"),
                {table})
        .toLongLong();
}

void SqliteDialect::continueKeysAfter(Database &db, const QString &table, qint64 key) const
{
    // SQLite itself never gives a key below the highest stored one.
    if (db.exec(QStringLiteral("UPDATE sqlite_sequence SET seq = ? WHERE name = ? COLLATE NOCASE"),
                {key, table})
            .numRowsAffected() == 0)
        db.exec(QStringLiteral("INSERT INTO sqlite_sequence (name, seq) VALUES (?, ?)"),
                {table, key});
}

QString SqliteDialect::message(const QSqlError &error) const
{
    switch (resultCode(error)) {
    case SqliteConstraint: {
        // SQLite words its own constraints "... constraint failed"; any other refusal is a
        // trigger of the clinic schema, which speaks Turkish.
        const QString text = error.databaseText().trimmed();
        if (!text.isEmpty() && !text.contains(QLatin1String("constraint failed")))
            return text;
        return sentence(Failure::Rule);
    }
    case SqliteFull:
        return sentence(Failure::DiskFull);
    case SqliteIoError:
    case SqliteCorrupt:
    case SqliteCantOpen:
    case SqliteNotADatabase:
        return sentence(Failure::Storage);
    default:
        return sentence(Failure::Other);
    }
}

bool SqliteDialect::isBusy(const QSqlError &error) const
{
    return resultCode(error) == SqliteBusy;
}

bool SqliteDialect::isReadOnly(const QSqlError &error) const
{
    return resultCode(error) == SqliteReadOnly;
}

QString SqliteDialect::damage(const Database &db) const
{
    // Table by table, each in a read of its own: another workstation's write waits at most for
    // the check of one table, never for the whole file (seconds on a clinic of ten years).
    constexpr int MostProblems = 20;
    QStringList problems;
    try {
        for (const QSqlRecord &table : db.records(QStringLiteral(
                 "SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name"))) {
            QString name = table.value(0).toString();
            name.replace(u'"', QStringLiteral("\"\""));
            try {
                for (const QSqlRecord &row :
                     db.records(QStringLiteral("PRAGMA quick_check(\"%1\")").arg(name)))
                    if (const QString line = row.value(0).toString(); line != QLatin1String("ok"))
                        problems << line;
            } catch (const DatabaseError &error) {
                // A table kept busy by other workstations is not damaged, only left unchecked.
                if (!error.isBusy())
                    throw DatabaseError(table.value(0).toString() + QStringLiteral(": ") +
                                        error.message());
                qCInfo(lcDb).noquote() << "quick check skipped a busy table:" << name;
            }
            if (problems.size() >= MostProblems)
                break;
        }
    } catch (const DatabaseError &error) {
        problems << error.message();
    }
    return problems.mid(0, MostProblems).join(u'\n');
}
