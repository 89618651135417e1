/*
 * Prepares PostgreSQL databases for tests when a server address is given in an environment
 * variable, and returns no address when it is not. Each helper opens the one named connection,
 * works through it, and removes the connection once its handles have gone out of scope.
 * clinicDatabase copies a per-test database from a template, made once per schema version under a
 * server-wide advisory lock. freshDatabase makes an empty database named after the process, and
 * dropDatabase removes one under the same lock.
 */
#include "TestServer.h"

#include "db/Database.h"

#include <QCoreApplication>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QtGlobal>

#include <functional>

namespace TestServer {

std::optional<ServerAddress> address()
{
    // An unset variable means no server is used. A variable that is set but cannot be parsed stops
    // the process with the parse error.
    const QString url = qEnvironmentVariable("KORVELA_TEST_POSTGRES");
    if (url.isEmpty())
        return std::nullopt;
    QString error;
    const std::optional<ServerAddress> parsed = ServerAddress::parse(url, &error);
    if (!parsed)
        qFatal("KORVELA_TEST_POSTGRES: %s", qPrintable(error));
    return parsed;
}

namespace {

// All helpers share this one connection name, so each removes the connection when done, before the
// next helper adds it again.
const QString Connection = QStringLiteral("test-server");

QSqlDatabase connect(const ServerAddress &server)
{
    // A failed open only warns. Callers check isOpen, or their queries fail later.
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), Connection);
    db.setHostName(server.host);
    db.setPort(server.port);
    db.setDatabaseName(server.database);
    db.setUserName(server.user);
    if (!db.open())
        qWarning("test server: %s", qPrintable(db.lastError().text()));
    return db;
}

} // namespace

// Optionally runs one statement, then lists the tables of the current schema in name order. If the
// statement fails, it warns and the list is still read.
QStringList tables(const ServerAddress &database, const char *statement)
{
    QStringList names;
    {
        // The handles live in an inner block, so they are destroyed before removeDatabase, which
        // must not find the connection still in use.
        QSqlDatabase db = connect(database);
        QSqlQuery query(db);
        if (statement && !query.exec(QString::fromUtf8(statement)))
            qWarning("test server: %s", qPrintable(query.lastError().text()));
        query.exec(QStringLiteral("SELECT table_name FROM information_schema.tables WHERE "
                                  "table_schema = current_schema() ORDER BY table_name"));
        while (query.next())
            names << query.value(0).toString();
    }
    QSqlDatabase::removeDatabase(Connection);
    return names;
}

std::optional<ServerAddress> freshDatabase(const QString &baseName)
{
    std::optional<ServerAddress> server = address();
    if (!server)
        return std::nullopt;
    // A test that runs under both labels runs in two processes at once: each gets its own.
    const QString name =
        QStringLiteral("%1_%2").arg(baseName).arg(QCoreApplication::applicationPid());
    // made becomes true only when both the drop and the create succeed. An unopened connection
    // leaves it false.
    bool made = false;
    {
        QSqlDatabase admin = connect(*server);
        if (admin.isOpen()) {
            QSqlQuery query(admin);
            // WITH (FORCE) ends other sessions on a leftover database of that name, so the drop is
            // not refused.
            made = query.exec(
                       QStringLiteral("DROP DATABASE IF EXISTS \"%1\" WITH (FORCE)").arg(name)) &&
                   query.exec(QStringLiteral("CREATE DATABASE \"%1\"").arg(name));
            if (!made)
                qWarning("test server: %s", qPrintable(query.lastError().text()));
        }
    }
    QSqlDatabase::removeDatabase(Connection);
    if (!made)
        return std::nullopt;
    // The returned address differs from the configured one only in its database name.
    server->database = name;
    return server;
}

namespace {

// typeof reports 'null', 'integer' for bigint or integer, and 'text' otherwise. The group_concat
// step skips nulls and joins with the given separator, ',' by default, so 'a', NULL, 'b' give
// 'a,b'.
const char *const SqliteChecks[] = {
    "CREATE FUNCTION typeof(anyelement) RETURNS text LANGUAGE sql IMMUTABLE AS $$ SELECT CASE "
    "WHEN $1 IS NULL THEN 'null' WHEN pg_typeof($1) IN ('bigint'::regtype, 'integer'::regtype) "
    "THEN 'integer' ELSE 'text' END $$",
    "CREATE FUNCTION quote(anyelement) RETURNS text LANGUAGE sql IMMUTABLE AS $$ SELECT CASE "
    "WHEN $1 IS NULL THEN 'NULL' WHEN pg_typeof($1) IN ('bigint'::regtype, 'integer'::regtype) "
    "THEN $1::text ELSE quote_literal($1) END $$",
    "CREATE FUNCTION group_concat_step(text, text, text) RETURNS text LANGUAGE sql IMMUTABLE AS "
    "$$ SELECT CASE WHEN $2 IS NULL THEN $1 WHEN $1 IS NULL THEN $2 ELSE $1 || $3 || $2 END $$",
    "CREATE FUNCTION group_concat_step(text, text) RETURNS text LANGUAGE sql IMMUTABLE AS "
    "$$ SELECT group_concat_step($1, $2, ',') $$",
    "CREATE AGGREGATE group_concat(text) (SFUNC = group_concat_step, STYPE = text)",
    "CREATE AGGREGATE group_concat(text, text) (SFUNC = group_concat_step, STYPE = text)",
};

// Runs statements on the server's own database, under a lock every test process shares, so
// that the template is made once and never copied while another process holds it.
bool underTemplateLock(const ServerAddress &server, const std::function<bool(QSqlQuery &)> &work)
{
    bool done = false;
    {
        QSqlDatabase admin = connect(server);
        if (admin.isOpen()) {
            QSqlQuery query(admin);
            // pg_advisory_lock blocks until no other session holds the key. The unlock runs
            // whether or not the work succeeded, and a session-level lock is also released when
            // the connection closes.
            query.exec(QStringLiteral("SELECT pg_advisory_lock(4242)"));
            done = work(query);
            if (!done)
                qWarning("test server: %s", qPrintable(query.lastError().text()));
            query.exec(QStringLiteral("SELECT pg_advisory_unlock(4242)"));
        }
    }
    QSqlDatabase::removeDatabase(Connection);
    return done;
}

} // namespace

std::optional<ServerAddress> clinicDatabase(const QString &name)
{
    std::optional<ServerAddress> server = address();
    if (!server)
        return std::nullopt;
    // The template name carries the schema version, so a new schema gets a new template instead of
    // an old one being reused.
    const QString templateName = QStringLiteral("korvela_sablon_%1").arg(Database::SchemaVersion);
    const bool made = underTemplateLock(*server, [&](QSqlQuery &query) {
        query.exec(
            QStringLiteral("SELECT 1 FROM pg_database WHERE datname = '%1'").arg(templateName));
        // Only when no template exists yet is one created, opened through the program's own
        // Database, and given the SQLite-alike functions.
        if (!query.next()) {
            ServerAddress clinic = *server;
            clinic.database = templateName;
            if (!query.exec(QStringLiteral("CREATE DATABASE \"%1\"").arg(templateName)))
                return false;
            try {
                Database db;
                db.openServer(clinic, QString());
                // The checks of the tests read SQLite's typeof, quote and group_concat alike on
                // both engines.
                for (const char *statement : SqliteChecks)
                    db.exec(QString::fromUtf8(statement));
            } catch (const DatabaseError &error) {
                qWarning("test server: %s", qPrintable(error.message()));
                // A template that failed to set up is dropped, so a later run builds it again
                // instead of copying a broken one.
                query.exec(QStringLiteral("DROP DATABASE \"%1\"").arg(templateName));
                return false;
            }
        }
        // PostgreSQL refuses to copy a template while other sessions are connected to it. Doing
        // the copy under the lock keeps it apart from another process that is still building that
        // template.
        return query.exec(
                   QStringLiteral("DROP DATABASE IF EXISTS \"%1\" WITH (FORCE)").arg(name)) &&
               query.exec(QStringLiteral("CREATE DATABASE \"%1\" TEMPLATE \"%2\"")
                              .arg(name, templateName));
    });
    if (!made)
        return std::nullopt;
    server->database = name;
    return server;
}

void dropDatabase(const QString &name)
{
    // Does nothing without a configured server. The result of the drop is ignored.
    if (const std::optional<ServerAddress> server = address())
        underTemplateLock(*server, [&](QSqlQuery &query) {
            return query.exec(
                QStringLiteral("DROP DATABASE IF EXISTS \"%1\" WITH (FORCE)").arg(name));
        });
}

bool enginePostgres()
{
    // Only the exact value postgres selects the server engine. Any other value, or none, does not.
    return qEnvironmentVariable("KORVELA_TEST_ENGINE") == QLatin1String("postgres");
}

} // namespace TestServer
