#pragma once

#include <QString>

class Database;

// The clinic's settings row (Ayarlar, AYAR_NO 1). Every reader looks for that row, so the
// writers below create it with exactly that number when a new database has none.
class ClinicSettingsRepository
{
public:
    enum class Logo
    {
        Login,    // GIRIS_LOGO
        MainMenu, // ANASAYFA_LOGO
        Output    // CIKTI_KARE_LOGO, the logo on printed documents
    };

    // The clinic as the settings screen edits it.
    struct Identity
    {
        QString UNVAN;
        QString DOKTOR_ADI;
        QString MESLEK_ADI;
        QString ADRES;
        QString TELEFON;
        QString WEBSITE;

        bool operator==(const Identity &) const = default;
    };

    explicit ClinicSettingsRepository(Database &db)
        : m_db(db)
    {
    }

    // The stored path of a logo picture; empty when none is set. Throws DatabaseError.
    QString logoPath(Logo logo) const;
    // Stores the path of a logo picture. Throws DatabaseError.
    void setLogoPath(Logo logo, const QString &path);

    // Empty fields when the row does not exist yet. Throws DatabaseError.
    Identity identity() const;
    // Throws DatabaseError.
    void saveIdentity(const Identity &identity);

private:
    Database &m_db;
};
