#pragma once

#include "db/DatePeriod.h"
#include "db/GeneralSummaryFigures.h"

class Database;

// Counts and totals for the general summary, added up from the totals per day that the
// database keeps (GUNLUK_OZET, GUNLUK_OZET_HIZMET): a row a day, however many years.
class GeneralSummaryRepository
{
public:
    explicit GeneralSummaryRepository(const Database &db)
        : m_db(db)
    {
    }

    // Throws DatabaseError.
    GeneralSummaryFigures figures(const DatePeriod &period) const;

private:
    const Database &m_db;
};
