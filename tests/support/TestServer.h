#pragma once

#include "core/ServerAddress.h"

#include <QString>
#include <QStringList>

#include <optional>

// The PostgreSQL server that ./test starts for the tests (KORVELA_TEST_POSTGRES). Each test
// takes a database of its own from it, made empty.
namespace TestServer {

// The server's address; none when no server was started (the test then skips).
std::optional<ServerAddress> address();

// A new, empty database named baseName and this process's id on the server (dropped first
// when it is there), and its address. Fails the test's expectations with a message when it cannot
// be made.
std::optional<ServerAddress> freshDatabase(const QString &baseName);

// A new database named name that is already a new clinic database (copied from a clinic made
// once per server), and its address; none when it cannot be made.
std::optional<ServerAddress> clinicDatabase(const QString &name);
// Drops the database named name.
void dropDatabase(const QString &name);

// True when the tests run on the server (KORVELA_TEST_ENGINE=postgres): every clinic the
// fixture makes is then a database there.
bool enginePostgres();

// The tables of a database, after running the statement first when one is given.
QStringList tables(const ServerAddress &database, const char *statement = nullptr);

} // namespace TestServer

// Skips the test when ./test started no server.
#define REQUIRE_TEST_SERVER()                                                                      \
    do {                                                                                           \
        if (!TestServer::address())                                                                \
            QSKIP("KORVELA_TEST_POSTGRES is not set: ./test starts a server and sets it");         \
    } while (false)
