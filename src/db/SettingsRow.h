#pragma once

#include "db/Database.h"

// The clinic-wide settings live in single rows numbered 1 (Ayarlar.AYAR_NO, SMS_AYARI.NO),
// which every reader looks for.
namespace SettingsRow {

// Writes fields into row 1 of table (key column keyColumn), creating the row with exactly
// that number when the table has none. Throws DatabaseError.
void write(Database &db, const QString &table, const QString &keyColumn,
           const Database::Fields &fields);

} // namespace SettingsRow
