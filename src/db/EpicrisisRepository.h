#pragma once

#include "db/Epicrisis.h"

#include <QDateTime>

#include <optional>

class Database;

// The epicrises (EPIKRIZ), one per examination, found by the visit's protocol number.
class EpicrisisRepository
{
public:
    enum class Saved
    {
        Added,
        Updated
    };

    explicit EpicrisisRepository(Database &db)
        : m_db(db)
    {
    }

    // The epicrisis of a patient's visit.
    std::optional<Epicrisis> find(qint64 patientNo, const QString &protocolNo) const;
    // Whether the visit has an epicrisis, whoever's patient it names.
    bool exists(const QString &protocolNo) const;

    // Writes the visit's epicrisis: its eight texts and the moment of the change into the row
    // the visit has, or a new row when it has none, decided inside the write so that two
    // workstations saving at once leave one row. A new row also gets today's date, the
    // patient and the examination number; an existing one keeps them.
    Saved save(const Epicrisis &epicrisis, const QDateTime &now);

private:
    Database &m_db;
};
