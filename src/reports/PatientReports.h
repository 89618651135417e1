#pragma once

#include "db/PatientAccounts.h"
#include "reports/ReportDocument.h"

#include <QDateTime>
#include <QHash>
#include <QList>

struct ClinicIdentity;

// The registry's two printed lists of the patients its list shows: the patient list
// ("HASTALAR") and every listed patient's payments ("TÜM HASTALAR ÖDEME ÇİZELGESİ").
namespace PatientReports {

ReportDocument list(const ClinicIdentity &clinic, const QList<ListedPatient> &patients,
                    const QDateTime &printedAt);

// A group per patient with ledger rows: the patient's header line, the charge line (lime
// while the balance exceeds what was paid, else red), the payments, what was paid and what is
// outstanding; the grand totals count every listed patient's balance, those without ledger
// rows too. A cancelled payment and its counter-entry are listed, marked, and not paid.
ReportDocument payments(const ClinicIdentity &clinic, const QList<ListedPatient> &patients,
                        const QHash<qint64, QList<LedgerEntry>> &ledgers,
                        const QDateTime &printedAt);

} // namespace PatientReports
