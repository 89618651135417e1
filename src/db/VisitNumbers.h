#pragma once

#include <QString>

#include <optional>

class Database;

// The protocol numbers the visits' records carry, compared as numbers: a number stored with
// leading zeros is the number it writes. Every question is answered by each visit table's
// index on the number.
class VisitNumbers
{
public:
    explicit VisitNumbers(const Database &db)
        : m_db(db)
    {
    }

    // Whether a record of any visit table carries number (a well-formed one), as it is or
    // with leading zeros; the records of the visit stored under except do not count.
    bool inUse(const QString &number, const QString &except) const;
    // The greatest number a record of a visit carries among the well-formed ones and those
    // that are well-formed but for leading zeros; none when there is none. Numbers of another
    // width or with other characters are not the clinic's and do not count.
    std::optional<qint64> highest() const;

private:
    const Database &m_db;
};
