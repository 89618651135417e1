#pragma once

#include "reports/ReportDocument.h"

#include <QDateTime>
#include <QStringList>

struct ClinicIdentity;

// The printed general summary on an A4 page: the clinic header with the print date and time,
// the period's title centred under it, then one line per figure ("caption value").
namespace GeneralSummaryReport {

ReportDocument build(const ClinicIdentity &clinic, const QString &periodTitle,
                     const QStringList &lines, const QDateTime &printedAt);

} // namespace GeneralSummaryReport
