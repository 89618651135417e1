#include "TestServer.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QtGlobal>

namespace TestServer {

std::optional<ServerAddress> address()
{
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

const QString Connection = QStringLiteral("test-server");

QSqlDatabase connect(const ServerAddress &server)
{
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

QStringList tables(const ServerAddress &database, const char *statement)
{
    QStringList names;
    {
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

std::optional<ServerAddress> freshDatabase(const QString &name)
{
    std::optional<ServerAddress> server = address();
    if (!server)
        return std::nullopt;
    bool made = false;
    {
        QSqlDatabase admin = connect(*server);
        if (admin.isOpen()) {
            QSqlQuery query(admin);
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
    server->database = name;
    return server;
}

} // namespace TestServer
