#pragma once

#include <QString>

#include <memory>
#include <optional>

class QSettings;

// One per-user setting: the store it lives in (Software\TESMA\ZIZOZU or ...\KORVELA) and its
// value name. Every value is a string.
struct SettingKey
{
    enum class Store
    {
        Zizozu,
        Korvela
    };
    Store store;
    const char *name;
};

namespace SettingKeys {
inline constexpr SettingKey VeritabaniYOLU{SettingKey::Store::Zizozu, "VeritabaniYOLU"};
inline constexpr SettingKey OzelOzellik{SettingKey::Store::Zizozu, "OzelOzellik"};
inline constexpr SettingKey TEMA{SettingKey::Store::Zizozu, "TEMA"};
inline constexpr SettingKey GirisSifresi{SettingKey::Store::Zizozu, "GirisSifresi"};
inline constexpr SettingKey DoktorSifresi{SettingKey::Store::Zizozu, "DoktorSifresi"};
inline constexpr SettingKey CHATBENIMID{SettingKey::Store::Zizozu, "CHATBENIMID"};
inline constexpr SettingKey CHATDIGERID{SettingKey::Store::Zizozu, "CHATDIGERID"};
inline constexpr SettingKey TarayiciUrl{SettingKey::Store::Zizozu, "TarayiciUrl"};
// The national e-health portal and its prescription site; absent means the public addresses.
inline constexpr SettingKey EnabizAdresi{SettingKey::Store::Zizozu, "EnabizAdresi"};
inline constexpr SettingKey EnabizReceteAdresi{SettingKey::Store::Zizozu, "EnabizReceteAdresi"};
// Password of the clinic database for the server mode; absent means the long-standing default.
inline constexpr SettingKey VeritabaniSifresi{SettingKey::Store::Zizozu, "VeritabaniSifresi"};
// The clinic database's PostgreSQL server ("postgresql://user@host:port/db"); absent: the file.
inline constexpr SettingKey VeritabaniSunucusu{SettingKey::Store::Zizozu, "VeritabaniSunucusu"};
inline constexpr SettingKey PROTOKOL_NO{SettingKey::Store::Korvela, "PROTOKOL_NO"};
inline constexpr SettingKey YkullaniciAdi{SettingKey::Store::Korvela, "YkullaniciAdi"};
inline constexpr SettingKey YAktif{SettingKey::Store::Korvela, "YAktif"};

// K1kullaniciAdi ... K5kullaniciAdi and K1Aktif ... K5Aktif; slot is 1 to 5.
SettingKey userNameKey(int slot);
SettingKey userActiveKey(int slot);
} // namespace SettingKeys

// The per-user settings store. On Windows it is the registry under HKCU\Software\TESMA; on
// other systems the same names in ~/.config/TESMA. A folder may be given instead, which tests
// and the second workstation simulation use.
class UserSettings
{
public:
    UserSettings();
    explicit UserSettings(const QString &folder);
    ~UserSettings();
    UserSettings(const UserSettings &) = delete;
    UserSettings &operator=(const UserSettings &) = delete;

    // nullopt when the value is absent; an empty string when it is present but empty.
    std::optional<QString> value(SettingKey key) const;
    // The value, or an empty string when absent.
    QString text(SettingKey key) const;
    bool contains(SettingKey key) const;
    void setValue(SettingKey key, const QString &value);
    void remove(SettingKey key);

private:
    QSettings &store(SettingKey key) const;

    std::unique_ptr<QSettings> m_zizozu;
    std::unique_ptr<QSettings> m_korvela;
};
