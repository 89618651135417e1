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

    // A table's or column's name with its ASCII letters lower-cased: the name as PostgreSQL
    // folds an unquoted one. Both engines' names compare alike in this form.
    static QString folded(const QString &name);

    // The statement as this engine reads it (the repositories' SQL names tables and columns
    // with and without quotes alike, as SQLite allows).
    virtual QString statement(const QString &sql) const { return sql; }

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

    // The highest key the database has given a row of table, 0 when none: keys are never
    // given twice, so it may lie above every stored row's.
    virtual qint64 lastKey(const Database &db, const QString &table) const = 0;
    // The next key given in table follows key, or the highest stored key when that is higher
    // (rows were copied in with their own keys).
    virtual void continueKeysAfter(Database &db, const QString &table, qint64 key) const = 0;

    // The longest text each VARCHAR column of the table takes, by folded() column name.
    virtual QHash<QString, int> textLimits(const Database &db, const QString &table) const = 0;

    // The search index (see SearchIndex): a FROM clause naming the rows of table whose column,
    // lower-cased by Turkish rules, holds the lower-cased piece, under the table's name, with
    // the key also named "found"; it takes one parameter, searchPhrase(piece).
    virtual QString searchSource(const QString &table, const QString &key,
                                 const QString &column) const = 0;
    // A query of at most '?' rows the index names for searchPhrase(piece), counted.
    virtual QString searchCount(const QString &table, const QString &column) const = 0;
    virtual QString searchPhrase(const QString &lowerPiece) const = 0;

    // A statement that only reads, cheaply, to learn whether the database still answers.
    virtual QString probeStatement() const = 0;
    // What a quick check of the stored data found damaged (at most a screenful); empty when
    // nothing. A check that finds a table busy with other workstations leaves it unchecked.
    virtual QString damage(const Database &db) const = 0;

    // What a failure says to the user, in Turkish: a refusal of the program's own triggers in
    // its words, a failure of the engine as a sentence of its kind. The engine's and the
    // driver's own texts (English) go to the log only.
    virtual QString message(const QSqlError &error) const = 0;

    // A failure because another workstation holds a lock: worth trying again shortly.
    virtual bool isBusy(const QSqlError &error) const = 0;
    // A failure because the connection may only read.
    virtual bool isReadOnly(const QSqlError &error) const = 0;

protected:
    // The kinds of failure the program words itself.
    enum class Failure
    {
        Rule,     // a key or a rule of the tables refused the change
        DiskFull, // no room left for the change
        Storage,  // the file or the server's storage could not be read or written
        Connection,
        Other
    };
    static QString sentence(Failure failure);

    // The statements of a schema file, separated by lines holding a single ';'.
    static QStringList statementsOf(const QString &resource);
    // An INSERT of the columns with one '?' each, or of the defaults alone.
    static QString plainInsert(const QString &table, const QStringList &quotedColumns);
};
