#pragma once

#include <QString>

class UserSettings;

// The clinic database's password, kept for the server mode (an SQLite clinic file has none).
// It is a per-user setting whose default is the value every installation has used so far.
// It is a secret: never show it, never write it to a message or a log.
namespace DatabasePassword {

QString current(const UserSettings &settings);
// The password to reach the database server: the setting when one is stored, else PGPASSWORD
// when set, else the default.
QString forServer(const UserSettings &settings);

} // namespace DatabasePassword
