#pragma once

#include <QString>

class Database;

// The data files built into the program: the schema and the catalogues a new clinic begins
// with. The catalogues are readable tab-separated files under src/db/data.
namespace StarterData {

// A data file's text; DatabaseError when the program does not hold it.
QString text(const QString &resourcePath);

// The ICD-10 catalogue: code, favourite flag, description.
void loadDiagnoses(Database &db);
// The drug catalogue by generic name: favourite flag, drug name, active ingredient.
void loadDrugs(Database &db);
// The class and pregnancy warning of the catalogue's drugs whose active ingredient the starter
// list knows, where no class and warning are set yet.
void classifyDrugs(Database &db);
// The dose and usage wordings of prescriptions, each into its vocabulary when that is empty.
void loadPrescriptionWordings(Database &db);

} // namespace StarterData
