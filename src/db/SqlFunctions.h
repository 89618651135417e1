#pragma once

class QSqlDatabase;

// Functions our queries use, registered on every connection:
//   trcontains(text, part)  1 when part occurs in text ignoring letter case by Turkish rules
//                           (numbers are matched through their decimal text), else 0.
// and the collation TURKCE: the Turkish alphabet's order, letter case aside, for lists ordered
// by a name or a description ("ORDER BY tanim COLLATE TURKCE").
void registerSqlFunctions(const QSqlDatabase &db);
