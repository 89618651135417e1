#pragma once

#include "db/DetailedUltrasound.h"
#include "reports/GrowthChart.h"
#include "reports/ReportDocument.h"

#include <QDateTime>

struct ClinicIdentity;

// A stored detailed ultrasound as printed: the row, and what the screen adds to it.
struct DetailedUltrasoundPrint
{
    DetailedUltrasound ultrasound;
    QString tcNo;
    QString phone;
    // The pregnancy's weighings for the growth chart.
    QList<GrowthPoint> growth;
};

// The detailed ultrasound report on a long page: the clinic, the patient and visit, the
// dating, the biometry boxed with the ages it gives and the growth chart, then the anatomy,
// placenta, risks, findings and the doctor's notes.
namespace DetailedUltrasoundReport {

ReportDocument build(const ClinicIdentity &clinic, const DetailedUltrasoundPrint &print,
                     const QDateTime &printedAt);

} // namespace DetailedUltrasoundReport
