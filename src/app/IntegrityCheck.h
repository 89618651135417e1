#pragma once

#include <QString>

class ClinicContext;

// SQLite's quick check of the clinic file at start-up, run on a thread of its own so the login
// window comes up at once. When the file is damaged the user is told plainly and the program
// goes on read-only: the records can still be seen and backed up, but nothing is written onto a
// damaged file.
namespace IntegrityCheck {

void startInBackground(ClinicContext &ctx);
// What the user is told when the check found problems (what SQLite said).
void reportDamage(ClinicContext &ctx, const QString &problems);

} // namespace IntegrityCheck
