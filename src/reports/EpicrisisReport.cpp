/*
 * Builds the epicrisis report from an EpicrisisPrint on a long portrait page: the clinic header,
 * patient and visit fields, the diagnoses listed under a caption line, the epicrisis texts, and
 * the service under TEDAVİLER.
 */
#include "EpicrisisReport.h"

#include "reports/ClinicIdentity.h"
#include "reports/ReportBuilder.h"

namespace EpicrisisReport {

ReportDocument build(const ClinicIdentity &clinic, const EpicrisisPrint &epicrisis,
                     const QDateTime &printedAt)
{
    ReportBuilder report(QStringLiteral("Epikriz"), PageSizes::LongPortrait, printedAt);
    report.documentHeader(clinic).title(QStringLiteral("EPİKRİZ RAPORU"));
    // Date and time are joined with " - " only when a time is given: date D and time T print "D -
    // T", a missing time prints just D.
    QString examinationMoment = epicrisis.examinationDate;
    if (!epicrisis.examinationTime.isEmpty())
        examinationMoment += QStringLiteral(" - ") + epicrisis.examinationTime;
    report.field(QStringLiteral("Kimlik No"), epicrisis.tcNo)
        .field(QStringLiteral("Hasta Adı Soyadı"), epicrisis.patientName)
        .field(QStringLiteral("Hasta Telefon No"), epicrisis.phone)
        .field(QStringLiteral("Muayene Tarihi"), examinationMoment)
        .field(QStringLiteral("Protokol No"), epicrisis.protocolNo)
        .field(QStringLiteral("Muayene NOTU"), epicrisis.examinationNote);

    report.heading(QStringLiteral("TEŞHİSLER"))
        .line(QStringLiteral("ICD10 Kodu - Teşhis Adı"), Qt::AlignLeft, ReportFont{9.5, true});
    // One plain line per diagnosis, "code - description"; with no diagnoses only the caption line
    // appears under the heading.
    for (const PrintedDiagnosis &diagnosis : epicrisis.diagnoses)
        report.line(diagnosis.code + QStringLiteral(" - ") + diagnosis.description);

    const Epicrisis &texts = epicrisis.texts;
    report.heading(QStringLiteral("İŞLEMLER"))
        .field(QStringLiteral("Şikayet Hikaye"), texts.SIKAYET)
        .field(QStringLiteral("Özgeçmiş"), texts.OZGECMIS)
        .field(QStringLiteral("Kullandığı İlaçlar"), texts.KULLANDIGIILACLAR)
        .field(QStringLiteral("Bulgular"), texts.MUAYENEBULGULARI)
        .field(QStringLiteral("Klinik İzlem"), texts.KLINIK_IZLEM)
        .field(QStringLiteral("Karar"), texts.KARARSONUC)
        .field(QStringLiteral("Öneriler"), texts.ONERILER);

    report.heading(QStringLiteral("TEDAVİLER"))
        .field(QStringLiteral("İşlem Adı"), epicrisis.serviceName);
    // This report adds no page footer, so its pages carry no page numbers.
    return report.build();
}

} // namespace EpicrisisReport
