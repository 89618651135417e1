#pragma once

#include <QDateTime>
#include <QString>

class Database;

// When the clinic database was last checked at start-up and what the check found, kept in the
// clinic settings row so that every workstation sees it: the file is read through once a day,
// not at every start of every workstation.
class QuickCheckRecord
{
public:
    explicit QuickCheckRecord(Database &db)
        : m_db(db)
    {
    }

    // True when a check on day found the file sound. Throws DatabaseError.
    bool passedOn(const QDate &day) const;
    // Stores a check made at at; problems is what it found, empty when the file was sound.
    // Throws DatabaseError.
    void store(const QDateTime &at, const QString &problems);

private:
    Database &m_db;
};
