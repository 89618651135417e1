/*
 * Reads and writes string values in two QSettings stores and picks the store from each key's Store
 * field. The default constructor uses the platform's native per-user location, while the folder
 * constructor uses INI files in the organisation's subfolder of the given folder. Every read syncs
 * first and every write syncs afterwards, so values written elsewhere to the same stores are seen,
 * and changes reach the disk at once.
 */
#include "UserSettings.h"

#include <QDir>
#include <QSettings>

namespace SettingKeys {

namespace {
// Slot n's key is at index n - 1.
const char *const userNames[] = {"K1kullaniciAdi", "K2kullaniciAdi", "K3kullaniciAdi",
                                 "K4kullaniciAdi", "K5kullaniciAdi"};
const char *const userActives[] = {"K1Aktif", "K2Aktif", "K3Aktif", "K4Aktif", "K5Aktif"};
} // namespace

SettingKey userNameKey(int slot)
{
    // Q_ASSERT checks only in debug builds, so callers must pass a slot from 1 to 5.
    Q_ASSERT(slot >= 1 && slot <= 5);
    return {SettingKey::Store::Korvela, userNames[slot - 1]};
}

SettingKey userActiveKey(int slot)
{
    Q_ASSERT(slot >= 1 && slot <= 5);
    return {SettingKey::Store::Korvela, userActives[slot - 1]};
}

} // namespace SettingKeys

namespace {
const QString organisation = QStringLiteral("TESMA");
const QString zizozu = QStringLiteral("ZIZOZU");
const QString korvela = QStringLiteral("KORVELA");
} // namespace

UserSettings::UserSettings()
    : m_zizozu(std::make_unique<QSettings>(QSettings::NativeFormat, QSettings::UserScope,
                                           organisation, zizozu))
    , m_korvela(std::make_unique<QSettings>(QSettings::NativeFormat, QSettings::UserScope,
                                            organisation, korvela))
{
}

UserSettings::UserSettings(const QString &folder)
{
    // For the folder "/tmp/x", the stores become "/tmp/x/TESMA/ZIZOZU.conf" and
    // "/tmp/x/TESMA/KORVELA.conf".
    const QDir dir(QDir(folder).filePath(organisation));
    m_zizozu = std::make_unique<QSettings>(dir.filePath(zizozu + QStringLiteral(".conf")),
                                           QSettings::IniFormat);
    m_korvela = std::make_unique<QSettings>(dir.filePath(korvela + QStringLiteral(".conf")),
                                            QSettings::IniFormat);
}

UserSettings::~UserSettings() = default;

QSettings &UserSettings::store(SettingKey key) const
{
    // Every key that is not Zizozu goes to the second store.
    return key.store == SettingKey::Store::Zizozu ? *m_zizozu : *m_korvela;
}

std::optional<QString> UserSettings::value(SettingKey key) const
{
    QSettings &settings = store(key);
    // Another program on this profile may have written since we last looked.
    settings.sync();
    const QString name = QString::fromLatin1(key.name);
    // A missing key gives nullopt, so it can be told apart from a stored empty text.
    if (!settings.contains(name))
        return std::nullopt;
    return settings.value(name).toString();
}

QString UserSettings::text(SettingKey key) const
{
    // A missing key and an empty value both give an empty text here; use contains to tell them
    // apart.
    return value(key).value_or(QString());
}

bool UserSettings::contains(SettingKey key) const
{
    return value(key).has_value();
}

void UserSettings::setValue(SettingKey key, const QString &value)
{
    QSettings &settings = store(key);
    settings.setValue(QString::fromLatin1(key.name), value);
    // Syncing at once makes the change visible to other readers of the same store.
    settings.sync();
}

void UserSettings::remove(SettingKey key)
{
    QSettings &settings = store(key);
    settings.remove(QString::fromLatin1(key.name));
    settings.sync();
}
