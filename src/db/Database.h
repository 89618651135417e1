#pragma once

#include "db/DatabaseError.h"
#include "db/DatabaseLocation.h"
#include "db/SqlDialect.h"
#include "db/SqlStatement.h"

#include <QHash>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QString>
#include <QVariant>

#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

// The clinic database: one SQLite file, veritabani.db, in the clinic folder (which may be a
// shared network folder that several workstations use at once), or a database on a PostgreSQL
// server. One object per connection.

class Database
{
public:
    // The version this program's schema has; an older database is migrated when it is opened.
    static constexpr int SchemaVersion = 13;
    static constexpr int ApplicationId = 0x4B4F5256; // "KORV": marks a clinic database
    static constexpr int BusyTimeoutMs = 5000;

    // Column name and value pairs of one row to write.
    using Fields = QList<std::pair<QString, QVariant>>;

    // Rows read into memory by readRows(): the column names and one value list per row.
    struct Rows
    {
        QStringList columns;
        QList<QVariantList> values;
    };

    // The text of every failure on a connection that is not open.
    static const QString ClosedText;

    // busyTimeoutMs: how long a statement waits for another workstation's lock.
    explicit Database(int busyTimeoutMs = BusyTimeoutMs);
    ~Database();
    Database(const Database &) = delete;
    Database &operator=(const Database &) = delete;

    // Opens the database in folder. When the folder holds none and createIfMissing is set, a
    // new, empty clinic database is created first. A file that is not a clinic database, or
    // one written by a newer program, is refused and left as it is. Throws DatabaseError.
    void open(const QString &folder, bool createIfMissing = true);
    // Opens the database where location says: the file in its folder or, in server mode, the
    // database on the server (see openServer); folder() is the location's folder either way.
    void open(const DatabaseLocation &location, bool createIfMissing = true);
    // Opens the clinic database on a PostgreSQL server. An empty database (no tables) is made a
    // new clinic database first when createIfEmpty is set; a database holding anything else, or
    // one written by a newer program, is refused and left as it is. The password is never
    // shown or logged. Throws DatabaseError.
    void openServer(const ServerAddress &address, const QString &password,
                    bool createIfEmpty = true);
    // Makes the empty database on a server a new clinic database and opens it; refuses, leaving
    // it untouched, a database that holds any table. fill runs in the same transaction after
    // the schema is made: when it throws, the database is left as empty as it was. Throws
    // DatabaseError.
    void createOnServer(const ServerAddress &address, const QString &password,
                        const std::function<void(Database &)> &fill = {});
    // Creates a new clinic database in folder (creating the folder). Refuses when the folder
    // already holds one; the existing file is never touched. Throws DatabaseError.
    static void create(const QString &folder);

    bool isOpen() const;
    void close();
    // Closes and opens the same database again (after a lost connection).
    void reopen();
    // Cheap check that the database is still reachable and answers. A database busy with
    // another workstation's write counts as reachable.
    bool probe();
    // Opens the connection read-only from now on (a damaged file is only read).
    void setReadOnly(bool readOnly);
    // The engine's quick check of the stored pages: empty when it passed, else what it found.
    QString quickCheck() const;

    // The version of the open file's schema: SchemaVersion, or older on a read-only connection
    // to a file that no writing connection has brought up to date yet.
    int schemaVersion() const { return m_schemaVersion; }

    QString folder() const { return m_location.folder; }
    // Where the open database is, to open another connection to it.
    const DatabaseLocation &location() const { return m_location; }
    // What this connection's engine does differently.
    const SqlDialect &dialect() const { return *m_dialect; }
    // A table's or column's name as SQL writes it.
    static QString quoted(const QString &identifier);
    QString filePath() const;
    QSqlDatabase connection() const { return m_db; }

    // Runs one statement with positional ('?') parameters; throws DatabaseError on failure.
    QSqlQuery exec(const QString &sql, const QVariantList &params = {}) const;
    QSqlQuery exec(const SqlStatement &statement) const
    {
        return exec(statement.sql, statement.params);
    }
    // First column of the first row, or an invalid QVariant when there is no row.
    QVariant scalar(const QString &sql, const QVariantList &params = {}) const;
    // Every row of a statement, read to its end and finished before returning.
    QList<QSqlRecord> records(const QString &sql, const QVariantList &params = {}) const;
    // At most limit rows from offset on (limit < 0: all); the statement is finished before
    // returning, so no read stays open between calls. The statement must not have a LIMIT.
    Rows readRows(const SqlStatement &statement, int limit = -1, int offset = 0) const;
    // Throws when the rows of query stopped on an error rather than at their end.
    static void checkEnd(const QSqlQuery &query);

    // Writes one row; returns the row number the database gave it. Text columns are
    // checked against their length limit first.
    qint64 insert(const QString &table, const Fields &fields);
    // Changes the rows matched by where (with its '?' parameters); returns how many.
    int update(const QString &table, const Fields &fields, const QString &where,
               const QVariantList &whereParams);

    // Runs work so that all of its writes land or none do. Nested calls join the outer
    // transaction. Any exception rolls everything back and is passed on.
    template <typename Work>
    decltype(auto) transaction(Work &&work)
    {
        Transaction guard(*this);
        if constexpr (std::is_void_v<std::invoke_result_t<Work>>) {
            std::forward<Work>(work)();
            guard.commit();
        } else {
            auto result = std::forward<Work>(work)();
            guard.commit();
            return result;
        }
    }

    // Copies the whole database into a new file, consistent even while others write, and
    // checks the copy before it takes the target's name; copied() is called between the two.
    // A server database is written as a dump that pg_restore reads (backupSuffix() tells).
    void backupTo(const QString &targetFile, const std::function<void()> &copied = {}) const;
    // The file a backup to targetFile is written to before it is checked and renamed.
    static QString backupWorkFile(const QString &targetFile);
    // The ending of a backup file's name: ".db" for a clinic file, ".dump" for a server's.
    QString backupSuffix() const;
    // About how many bytes the database holds (the progress of a backup is measured by it).
    qint64 storedBytes() const;

private:
    class Transaction
    {
    public:
        explicit Transaction(Database &db);
        ~Transaction();
        void commit();

    private:
        Database &m_db;
        bool m_done = false;
    };

    // Switches the connection to the dialect's engine (a new connection when it changes).
    void useDialect(std::shared_ptr<const SqlDialect> dialect);
    void openConnection(const QString &file);
    // Connects to the server database, without looking at what it holds.
    void connectServer(const ServerAddress &address, const QString &password);
    bool serverDatabaseEmpty() const;
    void verifyClinicDatabase();
    void checkTextLengths(const QString &table, const Fields &fields);
    static void createSchema(Database &db);

    int m_busyTimeoutMs;
    bool m_readOnly = false;
    int m_schemaVersion = 0;
    QString m_connectionName;
    std::shared_ptr<const SqlDialect> m_dialect;
    QSqlDatabase m_db;
    DatabaseLocation m_location;
    int m_transactionDepth = 0;
    bool m_rollbackOnly = false;
    QHash<QString, QHash<QString, int>> m_textLimits; // table -> column -> max length
};
