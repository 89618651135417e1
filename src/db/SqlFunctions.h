#pragma once

class QSqlDatabase;

// Functions our queries use, registered on every connection:
//   trcontains(text, part)  1 when part occurs in text ignoring letter case by Turkish rules
//                           (numbers are matched through their decimal text), else 0.
void registerSqlFunctions(const QSqlDatabase &db);
