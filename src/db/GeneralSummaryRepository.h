#pragma once

#include "db/DatePeriod.h"
#include "db/GeneralSummaryFigures.h"

class Database;

// Counts and totals for the general summary, each from one aggregate query over the indexed
// date columns (Randevu.Tarih, MUAYENE_TAKIP.TARIH, ANA_Receteler.Tarih).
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
