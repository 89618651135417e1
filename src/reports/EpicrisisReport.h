#pragma once

#include "db/Epicrisis.h"
#include "reports/PrintedDiagnosis.h"
#include "reports/ReportDocument.h"

#include <QDateTime>

struct ClinicIdentity;

// What a printed epicrisis shows: the texts on screen, the patient and the visit.
struct EpicrisisPrint
{
    Epicrisis texts;
    QString tcNo;
    QString patientName;
    QString phone;
    QString protocolNo;
    QString examinationDate; // "dd.MM.yyyy", or the moment of printing
    QString examinationTime;
    QString examinationNote;
    QString serviceName;
    QList<PrintedDiagnosis> diagnoses;
};

// The epicrisis on a long page: the clinic, the patient and visit, the diagnoses, the
// doctor's texts under "İŞLEMLER" and the service under "TEDAVİLER".
namespace EpicrisisReport {

ReportDocument build(const ClinicIdentity &clinic, const EpicrisisPrint &epicrisis,
                     const QDateTime &printedAt);

} // namespace EpicrisisReport
