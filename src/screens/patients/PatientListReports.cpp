/*
 * Builds the registry's two printed lists from the query behind the rows currently shown. Each
 * function does its reads inside SafeAction with the context's prompter. document is assigned only
 * after every read succeeds, so a read that throws leaves the result empty.
 */
#include "PatientListReports.h"

#include "core/Clock.h"
#include "db/ClinicContext.h"
#include "db/PatientAccounts.h"
#include "db/SafeAction.h"
#include "reports/ClinicIdentity.h"
#include "reports/PatientReports.h"

namespace PatientListReports {

std::optional<ReportDocument> patientList(ClinicContext &context, const SqlStatement &listed)
{
    std::optional<ReportDocument> document;
    SafeAction::run(context.prompter(), [&] {
        const Database &db = context.db();
        // Patient rows are read again at print time from the list's query, not taken from the
        // grid.
        document = PatientReports::list(
            ClinicIdentity::load(db), PatientAccounts::patients(db, listed), context.clock().now());
    });
    return document;
}

std::optional<ReportDocument> payments(ClinicContext &context, const SqlStatement &listed)
{
    std::optional<ReportDocument> document;
    SafeAction::run(context.prompter(), [&] {
        const Database &db = context.db();
        // Both reads in one transaction: the balances and the ledger rows agree.
        QList<ListedPatient> patients;
        QHash<qint64, QList<LedgerEntry>> ledgers;
        context.db().transaction([&] {
            patients = PatientAccounts::patients(db, listed);
            ledgers = PatientAccounts::ledgers(db, listed);
        });
        // The clinic identity and the time are read outside the transaction; only the patients and
        // ledgers need to agree.
        document = PatientReports::payments(ClinicIdentity::load(db), patients, ledgers,
                                            context.clock().now());
    });
    return document;
}

} // namespace PatientListReports
