#pragma once

#include "db/SqlDialect.h"

#include <QStringList>

// The general summary's figures per day, kept by triggers in the transaction that writes the
// rows they count, so that a summary over years reads one row a day instead of every
// admission, examination and prescription.
//
// GUNLUK_OZET: per day (TARIH, '' for rows without a date) the admissions by their Kabul code,
// the examinations with their control, billed and unbilled counts and the sum charged, and the
// prescriptions. GUNLUK_OZET_HIZMET: per day and service, the examinations billed under it, so
// that the list prices are those of the services as they stand when the summary is read.
namespace DailyTotals {

// The tables, the triggers that keep them for engine and, last, the statements that fill them
// from the rows a database already has (nothing for a new one).
QStringList statements(SqlDialect::Engine engine);

} // namespace DailyTotals
