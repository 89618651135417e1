#pragma once

#include <QString>

class UserSettings;

// The account an entry is recorded under: its kind ("Admin", "Kullanıcı 1" … "Kullanıcı 5")
// and its user name.
struct SignedInAccount
{
    QString type;
    QString name;

    // The first of the admin account and user accounts 1 to 5 whose active flag (YAktif,
    // K1Aktif … K5Aktif) is "1", with its user name. When none is flagged, the one login code
    // of the program has opened it: the admin account, named by YkullaniciAdi when that is set,
    // else by the computer's user.
    static SignedInAccount read(const UserSettings &settings);
};
