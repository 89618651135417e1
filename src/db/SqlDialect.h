#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

#include <optional>

class Database;
class QSqlError;
class QSqlQuery;

// What the two database engines do differently, so that one set of repositories and one SQL
// text per query serve both: the clinic database in a SQLite file (the default) and the one on
// a PostgreSQL server. Everything else is written once, in SQL both engines read alike.
class SqlDialect
{
public:
    enum class Engine
    {
        Sqlite,
        Postgres
    };

    virtual ~SqlDialect() = default;

    virtual Engine engine() const = 0;
    // The Qt SQL driver's name.
    virtual QString driverName() const = 0;

    // The statements that make a new clinic database's tables, indexes and the parts only this
    // engine has, in order.
    virtual QStringList schemaStatements() const = 0;
    // The version of the clinic schema the database holds; none when it is no clinic database.
    virtual std::optional<int> schemaVersion(const Database &db) const = 0;
    // Marks a new database as a clinic database of the version.
    virtual void setSchemaVersion(Database &db, int version) const = 0;

    // The statements that begin a transaction that writes. Writers queue for the clinic's
    // write lock here, so a number read and then written inside cannot be taken twice.
    virtual QStringList beginWrite() const = 0;

    // An INSERT of the columns (quoted, with one '?' each) that gives back the row's key;
    // insertedKey() reads it from the executed statement (0 for a table without one).
    virtual QString insertStatement(const Database &db, const QString &table,
                                    const QStringList &quotedColumns) const = 0;
    virtual qint64 insertedKey(QSqlQuery &query) const = 0;

    // The longest text each VARCHAR column of the table takes.
    virtual QHash<QString, int> textLimits(const Database &db, const QString &table) const = 0;

    // The search index (see SearchIndex): a FROM clause naming the rows of table whose column,
    // lower-cased by Turkish rules, holds the lower-cased piece, joined to the table, with the
    // key also named "found"; it takes one parameter, searchPhrase(piece).
    virtual QString searchSource(const QString &table, const QString &key,
                                 const QString &column) const = 0;
    // A query of at most '?' rows the index names for searchPhrase(piece), counted.
    virtual QString searchCount(const QString &table, const QString &column) const = 0;
    virtual QString searchPhrase(const QString &lowerPiece) const = 0;

    // A failure because another workstation holds a lock: worth trying again shortly.
    virtual bool isBusy(const QSqlError &error) const = 0;
    // A failure because the connection may only read.
    virtual bool isReadOnly(const QSqlError &error) const = 0;

protected:
    // The statements of a schema file, separated by lines holding a single ';'.
    static QStringList statementsOf(const QString &resource);
    // An INSERT of the columns with one '?' each, or of the defaults alone.
    static QString plainInsert(const QString &table, const QStringList &quotedColumns);
};
