#pragma once

#include "reports/ReportDocument.h"

#include <QDateTime>
#include <QList>

struct ClinicIdentity;
struct Examination;
struct Patient;

// A patient's pregnancy follow-up (" Gebelik Takibi") on A4 landscape: the doctor's header,
// the patient, and one shaded line per examination with the pregnancy's week on its day.
namespace PregnancyFollowUpReport {

// The week cell: the whole days from the last menstrual period (a "dd.MM.yyyy" text) to the
// examination's day as "w Hafta d Gün"; a blank when the period is not recorded.
QString weekText(const QString &lastPeriod, const QDate &examinationDay);

ReportDocument build(const ClinicIdentity &clinic, const Patient &patient,
                     const QList<Examination> &examinations, const QDateTime &printedAt);

} // namespace PregnancyFollowUpReport
