/*
 * Runs the repository's drafts query through the database and turns each returned record into a
 * diagnosis, taking column 0 as the code and column 1 as the description, in the order the records
 * come back.
 */
#include "PrintedDiagnosis.h"

#include "db/Database.h"
#include "db/DiagnosisRepository.h"

#include <QSqlRecord>

QList<PrintedDiagnosis> PrintedDiagnosis::drafts(Database &db, const QString &workstationId)
{
    QList<PrintedDiagnosis> diagnoses;
    const SqlStatement drafts = DiagnosisRepository(db, workstationId).draftsQuery();
    for (const QSqlRecord &row : db.records(drafts.sql, drafts.params))
        diagnoses.append({row.value(0).toString(), row.value(1).toString()});
    return diagnoses;
}
