#pragma once

#include "core/Money.h"
#include "reports/ReportDocument.h"

#include <QDateTime>
#include <QList>

#include <optional>

struct ClinicIdentity;
struct Patient;

// One row of a patient's payments as the report lists it; a charge's note row has no amount.
struct LedgerPrintRow
{
    enum class State
    {
        Standing,
        Cancelled,   // a counter-entry cancels it (a note row: its charge)
        Cancellation // the counter-entry
    };

    QString description;
    std::optional<Money> amount;
    QString type;
    QDateTime moment;
    State state = State::Standing;
};

// A patient's payment report ("ÖDEME ÇİZELGESİ") on A4: the clinic's header, the patient, one
// shaded line per payment (a charge's note across the whole width) and the sum paid. Cancelled
// rows are marked and counter-entries listed; neither counts in the sum.
namespace LedgerReport {

ReportDocument build(const ClinicIdentity &clinic, const Patient &patient,
                     const QList<LedgerPrintRow> &rows, const QDateTime &printedAt);

} // namespace LedgerReport
