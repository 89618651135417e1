#pragma once

#include "db/SqlDialect.h"

// The clinic database in a SQLite file: marked by its application id, its schema version in
// user_version; writers queue for the file's write lock (BEGIN IMMEDIATE).
class SqliteDialect final : public SqlDialect
{
public:
    Engine engine() const override { return Engine::Sqlite; }
    QString driverName() const override { return QStringLiteral("QSQLITE"); }
    QStringList schemaStatements() const override;
    std::optional<int> schemaVersion(const Database &db) const override;
    void setSchemaVersion(Database &db, int version) const override;
    // A single statement takes the write lock at the start of the transaction rather than at its
    // first write. A writer blocked by another connection is therefore refused at BEGIN, where
    // isBusy() can recognise it.
    QStringList beginWrite() const override { return {QStringLiteral("BEGIN IMMEDIATE")}; }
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
    // sqlite_master exists in every SQLite database, so the probe succeeds even on a file without
    // tables, and LIMIT 1 keeps it to one row at most.
    QString probeStatement() const override
    {
        return QStringLiteral("SELECT 1 FROM sqlite_master LIMIT 1");
    }
    QString damage(const Database &db) const override;
    QString message(const QSqlError &error) const override;
    bool isBusy(const QSqlError &error) const override;
    bool isReadOnly(const QSqlError &error) const override;
};
