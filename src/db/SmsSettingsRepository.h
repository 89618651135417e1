#pragma once

#include "db/SmsSettings.h"

class Database;

// The SMS settings row (SMS_AYARI, NO 1).
class SmsSettingsRepository
{
public:
    explicit SmsSettingsRepository(Database &db)
        : m_db(db)
    {
    }

    // Empty texts and sending off when the row does not exist yet. Throws DatabaseError.
    SmsSettings load() const;
    // Writes row 1, creating it on a new database. Throws DatabaseError.
    void save(const SmsSettings &settings);

private:
    Database &m_db;
};
