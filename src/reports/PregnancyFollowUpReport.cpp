/*
 * Builds a patient's pregnancy follow-up on A4 landscape: the doctor's header, the title, the
 * patient's lines, then a nine-column shaded table with one row per examination in the given
 * order. No column is summed, so there is no totals band. The footer carries only the print
 * moment, replacing the builder's default page numbering.
 */
#include "PregnancyFollowUpReport.h"

#include "core/DateText.h"
#include "db/Examination.h"
#include "db/Patient.h"
#include "reports/ClinicIdentity.h"
#include "reports/ReportBuilder.h"

#include <cstdlib>

namespace PregnancyFollowUpReport {

// Parses the trimmed period text and counts whole days to the examination day. The count is
// absolute, so a period recorded after the day still gives a positive age. For example, 66 days
// gives "9 Hafta 3 Gün". If either date is invalid, the cell is a single space.
QString weekText(const QString &lastPeriod, const QDate &examinationDay)
{
    const QDate period = DateText::fromText(lastPeriod.trimmed());
    if (!period.isValid() || !examinationDay.isValid())
        return QStringLiteral(" ");
    const qint64 days = std::llabs(period.daysTo(examinationDay));
    return QStringLiteral("%1 Hafta %2 Gün").arg(days / 7).arg(days % 7);
}

ReportDocument build(const ClinicIdentity &clinic, const Patient &patient,
                     const QList<Examination> &examinations, const QDateTime &printedAt)
{
    const QString name = patient.Adi + u' ' + patient.Soyadi;
    ReportBuilder report(QStringLiteral("Gebelik Takibi - ") + name, PageSizes::A4Landscape,
                         printedAt);
    report.doctorHeader(clinic).title(QStringLiteral(" Gebelik Takibi"));
    report.headerLine(name, ReportFont{11, true})
        .headerLine(QStringLiteral("T.C : ") + patient.TCNo)
        .headerLine(patient.KanGrubu)
        .headerLine(patient.Meslek)
        .headerLine(QStringLiteral("TEL : ") + patient.Telefon);
    report
        .columns({{QStringLiteral("Muayene Tarihi"), 1.3},
                  {QStringLiteral("Gebelik Haftası"), 1.3},
                  {QStringLiteral("T/A"), 0.8},
                  {QStringLiteral("Kilo"), 0.7},
                  {QStringLiteral("USG"), 2.4},
                  {QStringLiteral("NST"), 1.2},
                  {QStringLiteral("Gebelik Rutinleri"), 2},
                  {QStringLiteral("Diğer"), 1.5},
                  {QStringLiteral("Not"), 2.4}})
        .shadeRows();
    for (const Examination &e : examinations)
        report.row({(DateText::toText(e.TARIH) + u' ' + e.SAAT.toString(QStringLiteral("HH:mm")))
                        .trimmed(),
                    weekText(e.HASTA_SAT, e.TARIH), e.HASTA_TA, e.HASTA_KILO, e.HASTA_USG,
                    e.HASTA_NST, e.GEBELIK_RUTINLERI, e.HASTA_DIGER, e.MUAYENE_NOT});
    // Replaces the constructor's footer. The right half is empty, so no page number is printed.
    report.pageFooter(report.printedAtText(), QString());
    return report.build();
}

} // namespace PregnancyFollowUpReport
