#pragma once

#include <QList>
#include <QString>

class Database;

// A diagnosis as printed documents list it: its ICD-10 code and description.
struct PrintedDiagnosis
{
    QString code;
    QString description;

    // The diagnoses attached to the examination in progress at a workstation, in the order
    // attached. Throws DatabaseError.
    static QList<PrintedDiagnosis> drafts(Database &db, const QString &workstationId);
};
