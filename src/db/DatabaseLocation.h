#pragma once

#include "core/ServerAddress.h"

#include <QString>

#include <optional>

class UserSettings;

// Where a clinic's data lives: the clinic folder (the files the clinic attaches, and the
// database file unless the database is on a server) and, in server mode, the PostgreSQL
// database with the password to reach it. The password is a secret: never shown or logged.
struct DatabaseLocation
{
    QString folder;
    std::optional<ServerAddress> server;
    QString password;

    bool onServer() const { return server.has_value(); }
    // How messages name the database: the file, or the server address (never the password).
    QString describe() const;

    // The database this user's settings name: the server when serverText (from the command
    // line) or the VeritabaniSunucusu setting gives one, with its password, its files in the
    // shared folder (VeritabaniYOLU) when one is set, reachable or not, else in folder;
    // otherwise the file in folder. An address that is no address leaves the file, and error
    // says why.
    static DatabaseLocation configured(const UserSettings &settings, const QString &folder,
                                       const QString &serverText, QString *error);
};
