#pragma once

#include <QString>

class Database;

// The clinic's settings row (Ayarlar, AYAR_NO 1).
class ClinicSettingsRepository
{
public:
    enum class Logo
    {
        Login,   // GIRIS_LOGO
        MainMenu // ANASAYFA_LOGO
    };

    explicit ClinicSettingsRepository(Database &db)
        : m_db(db)
    {
    }

    // The stored path of a logo picture; empty when none is set. Throws DatabaseError.
    QString logoPath(Logo logo) const;

private:
    Database &m_db;
};
