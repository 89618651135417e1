/*
 * Writes row 1 in a single transaction: first an update, and only when it matched no row, an
 * insert whose key column is set to 1.
 */
#include "SettingsRow.h"

namespace SettingsRow {

void write(Database &db, const QString &table, const QString &keyColumn,
           const Database::Fields &fields)
{
    db.transaction([&] {
        if (db.update(table, fields, u'"' + keyColumn + QStringLiteral("\" = 1"), {}) > 0)
            return;
        Database::Fields numbered = fields;
        numbered.prepend({keyColumn, 1});
        db.insert(table, numbered);
    });
}

} // namespace SettingsRow
