/*
 * Picks the account that entries are recorded under from the stored active flags. When none is
 * set, it falls back to the admin account, named by the settings, the environment or the home
 * folder.
 */
#include "SignedInAccount.h"

#include "core/UserSettings.h"

#include <QDir>
#include <QtGlobal>

SignedInAccount SignedInAccount::read(const UserSettings &settings)
{
    const QString active = QStringLiteral("1");
    if (settings.text(SettingKeys::YAktif) == active)
        return {QStringLiteral("Admin"), settings.text(SettingKeys::YkullaniciAdi)};
    for (int slot = 1; slot <= 5; ++slot) {
        if (settings.text(SettingKeys::userActiveKey(slot)) == active)
            return {QStringLiteral("Kullanıcı %1").arg(slot),
                    settings.text(SettingKeys::userNameKey(slot))};
    }
    QString name = settings.text(SettingKeys::YkullaniciAdi);
    // Tries USER, USERNAME and LOGNAME in turn, and only while the name is still empty.
    for (const char *variable : {"USER", "USERNAME", "LOGNAME"}) {
        if (!name.isEmpty())
            break;
        name = qEnvironmentVariable(variable);
    }
    // The last fallback is the name of the home folder.
    if (name.isEmpty())
        name = QDir::home().dirName();
    return {QStringLiteral("Admin"), name};
}
