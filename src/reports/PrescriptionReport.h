#pragma once

#include "reports/PrintedDiagnosis.h"
#include "reports/ReportDocument.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>

struct ClinicIdentity;

// What a printed prescription shows, whether composed on screen or stored.
struct PrescriptionPrint
{
    struct Line
    {
        QString drug;
        QString dose;
        QString usage;
    };
    using Diagnosis = PrintedDiagnosis;

    QString patientName;
    QDate date;
    QString protocolNo;
    QString diagnosisText;
    QList<Line> lines;
    // Printed as the diagnosis list; none printed when empty.
    QList<Diagnosis> diagnoses;
    // The purple prescription: "MOR REÇETE" under the doctor's lines, on the first page only.
    bool purple = false;
};

// A prescription on an A5 portrait page: the logo and the doctor's lines, the patient, date,
// protocol number and diagnosis text, the diagnosis list when there is one, one numbered
// line per drug with its dose and usage, and the clinic's address at the foot of the page.
namespace PrescriptionReport {

ReportDocument build(const ClinicIdentity &clinic, const PrescriptionPrint &prescription,
                     const QDateTime &printedAt);

} // namespace PrescriptionReport
