#pragma once

class QSqlDatabase;

// Functions our queries use, registered on every connection:
//   trcontains(text, part)  1 when part occurs in text ignoring letter case by Turkish rules
//                           (numbers are matched through their decimal text), else 0.
//   trlower(text)           text lower-cased by Turkish rules (a number becomes its text, NULL
//                           stays NULL). The search index keeps its columns this way, and its
//                           triggers call it on every write: a change to what it returns
//                           needs a migration that fills the index anew.
// and the collation TURKCE: the Turkish alphabet's order, letter case aside, for lists ordered
// by a name or a description ("ORDER BY tanim COLLATE TURKCE").
void registerSqlFunctions(const QSqlDatabase &db);

// A statement that finds the database locked by another connection tries again every quarter
// millisecond for up to timeoutMs before it fails as busy.
void waitForLocks(const QSqlDatabase &db, int timeoutMs);
