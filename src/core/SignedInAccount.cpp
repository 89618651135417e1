#include "SignedInAccount.h"

#include "core/UserSettings.h"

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
    if (name.isEmpty())
        name = qEnvironmentVariable("USER", qEnvironmentVariable("USERNAME"));
    return {QStringLiteral("Admin"), name};
}
