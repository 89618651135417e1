#pragma once

#include "db/Admission.h"

#include <optional>

class Database;

// The admission queue (Randevu).
class AdmissionRepository
{
public:
    explicit AdmissionRepository(Database &db)
        : m_db(db)
    {}

    // An admission of that patient on day that still waits as "Bekliyor".
    bool waitsOn(const QDate &day, const QString &tcNo) const;
    // Any admission of that patient dated from (and including) day.
    bool admittedSince(const QDate &day, const QString &tcNo) const;
    // An admission of that patient dated from day on that still waits as "Bekliyor".
    bool waitsSince(const QDate &day, const QString &tcNo) const;
    // Every admission of that day, whatever its state.
    int countOn(const QDate &day) const;
    // The highest protocol number issued so far (admissions and examinations), if any.
    std::optional<qint64> highestProtocolNumber() const;
    // Whether any examination has been recorded yet.
    bool anyExamination() const;

    qint64 insert(const Admission &admission);

private:
    Database &m_db;
};
