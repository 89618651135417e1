#pragma once

#include <QString>

// The clinic folder holds the database and the files the clinic attaches. KORVELA_HOME
// overrides the default, which is C:\KORVELAKLINIK on Windows and ~/KORVELAKLINIK elsewhere.
namespace ClinicPaths {

QString clinicFolder();
QString databaseFileName();
QString databaseFile(const QString &folder);

} // namespace ClinicPaths
