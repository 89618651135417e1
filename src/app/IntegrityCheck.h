#pragma once

#include <QString>

class ClinicContext;

// SQLite's quick check of the clinic file at start-up, run on a thread of its own so the login
// window comes up at once. When the file is damaged the user is told plainly and the program
// goes on read-only: the records can still be seen and backed up, but nothing is written onto a
// damaged file. The check runs once a day per clinic (QuickCheckRecord keeps its day and what
// it found), and at every start after an unclean stop or while the file was last found damaged.
namespace IntegrityCheck {

// Whether this start checks the file: false only when it was found sound today already and the
// last run ended cleanly.
bool due(ClinicContext &ctx, bool afterUncleanStop);
// Checks the file when due, and stores what the check found.
void startInBackground(ClinicContext &ctx, bool afterUncleanStop);
// What the user is told when the check found problems (what SQLite said).
void reportDamage(ClinicContext &ctx, const QString &problems);

} // namespace IntegrityCheck
