#pragma once

#include "db/SqlStatement.h"

#include <QDateTime>
#include <QString>

#include <optional>

class Database;

// One SMS the program tried to send.
struct SmsLogEntry
{
    QDateTime moment;
    QString kind;    // "RANDEVU" or "İPTAL"
    QString phone;   // as typed
    QString message; // the body only: the document with the account never reaches the log
    QString outcome; // what the user was told
    std::optional<int> httpStatus; // none when no answer came or nothing was sent
};

// The log of SMS attempts (SMS_GECMISI).
class SmsLogRepository
{
public:
    explicit SmsLogRepository(Database &db)
        : m_db(db)
    {
    }

    // Texts longer than their column keep what fits: the log of an attempt is never lost to
    // its length. Throws DatabaseError.
    void add(const SmsLogEntry &entry);
    // Newest first. Columns: ZAMAN ("dd.MM.yyyy HH:mm"), TUR, TELEFON, MESAJ, SONUC.
    SqlStatement recentQuery() const;

private:
    Database &m_db;
};
