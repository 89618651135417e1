#pragma once

#include "db/SqlDialect.h"

#include <QHash>

// The clinic database on a PostgreSQL server: the column kinds of the schema in PostgreSQL's
// types, Turkish case and order by ICU, the mark and schema version in a table of their own;
// writers queue for a transaction-level advisory lock, as SQLite's writers do for the file.
class PostgresDialect final : public SqlDialect
{
public:
    // The advisory lock every writing transaction takes: the clinic's mark.
    static constexpr qint64 WriteLock = 0x4B4F5256;

    Engine engine() const override { return Engine::Postgres; }
    QString driverName() const override { return QStringLiteral("QPSQL"); }
    // Quoted names lower-cased as unquoted ones are folded, so "Hastalar" and Hastalar name
    // the same table, as on SQLite; string literals stay as they are.
    QString statement(const QString &sql) const override;
    QStringList schemaStatements() const override;
    std::optional<int> schemaVersion(const Database &db) const override;
    void setSchemaVersion(Database &db, int version) const override;
    QStringList beginWrite() const override;
    QString insertStatement(const Database &db, const QString &table,
                            const QStringList &quotedColumns) const override;
    qint64 insertedKey(QSqlQuery &query) const override;
    qint64 lastKey(const Database &db, const QString &table) const override;
    void continueKeysAfter(Database &db, const QString &table, qint64 key) const override;
    QHash<QString, int> textLimits(const Database &db, const QString &table) const override;
    QString searchSource(const QString &table, const QString &key,
                         const QString &column) const override;
    QString searchCount(const QString &table, const QString &column) const override;
    QString searchPhrase(const QString &lowerPiece) const override;
    QString probeStatement() const override { return QStringLiteral("SELECT 1"); }
    // The server keeps its own pages whole (checksums, its write-ahead log): nothing to check.
    QString damage(const Database &) const override { return {}; }
    QString message(const QSqlError &error) const override;
    // Why a connection to the server was not made, in Turkish.
    static QString connectionFailure(const QSqlError &error);
    bool isBusy(const QSqlError &error) const override;
    bool isReadOnly(const QSqlError &error) const override;

    // A statement of schema.sql in PostgreSQL's terms.
    static QString translated(const QString &statement);

private:
    QString keyColumn(const Database &db, const QString &table) const;

    // Table -> its identity column, or empty. A dialect serves one connection, on its thread.
    mutable QHash<QString, QString> m_keys;
    // Statements as read already: the repositories run the same few over and over.
    mutable QHash<QString, QString> m_statements;
};
