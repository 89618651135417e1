#pragma once

#include <QString>

#include <optional>

// Where a clinic's PostgreSQL database is: a host name, or the folder of the server's Unix
// socket, its port, the database and the user. Written as
// "postgresql://user@host:port/database"; a socket folder goes in the query part
// ("postgresql://user@/database?host=/run/postgresql&port=5432"). The password is never part of
// an address: it comes from the settings or PGPASSWORD.
struct ServerAddress
{
    static constexpr int DefaultPort = 5432;

    QString host;
    int port = DefaultPort;
    QString database;
    QString user;

    // The address in text; none when it is not one, and then error tells why (a Turkish
    // message for the user, without the text, which may hold a password).
    static std::optional<ServerAddress> parse(const QString &text, QString *error = nullptr);

    // The address written back as parse() reads it.
    QString toString() const;

    bool operator==(const ServerAddress &) const = default;
};
