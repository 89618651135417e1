/*
 * Carries out the prescription screen's actions for the examination in progress. Each call builds
 * short-lived repositories on the context's database with this workstation's id, so the drug lines
 * being composed are draft rows kept per workstation. startNew clears them, open loads a stored
 * prescription's lines into them, addLine appends, save writes the prescription and then clears
 * them, and discardLines clears them. Questions and messages go through the context's prompter,
 * and the context's clock supplies the save and print times.
 */
#include "PrescriptionWorkflow.h"

#include "core/Clock.h"
#include "core/DrugSafety.h"
#include "core/PregnancyDating.h"
#include "core/Prompter.h"
#include "db/ClinicContext.h"
#include "db/DiagnosisRepository.h"
#include "db/PatientRepository.h"
#include "db/PrescriptionRepository.h"
#include "reports/ClinicIdentity.h"
#include "reports/PrescriptionReport.h"
#include "screens/polyclinic/ExaminationState.h"

#include <QSqlRecord>

namespace {

// A stored diagnosis line is its code, a blank and its description.
PrescriptionPrint::Diagnosis splitDiagnosis(const QString &line)
{
    // Splits at the first blank only. "J06.9 Acute infection" gives code "J06.9" and description
    // "Acute infection". A line with no blank becomes all code with an empty description.
    const qsizetype blank = line.indexOf(u' ');
    if (blank < 0)
        return {line, QString()};
    return {line.left(blank), line.mid(blank + 1)};
}

} // namespace

PrescriptionWorkflow::PrescriptionWorkflow(ClinicContext &context, const ExaminationState &state)
    : m_context(context)
    , m_state(state)
{
}

// A patient must be selected and at least one diagnosis draft must exist on this workstation. The
// first check that fails tells the user and returns false, so the second is skipped.
bool PrescriptionWorkflow::checksPass()
{
    if (!m_state.HastaSecildi) {
        m_context.prompter().inform(QStringLiteral("Lütfen Önce Hasta Seçin ve ya Çağırınız."));
        return false;
    }
    if (DiagnosisRepository(m_context.db(), m_context.workstationId).draftCount() == 0) {
        m_context.prompter().inform(QStringLiteral("Lütfen ICD-10 TANI TEŞHİS Ekleyiniz.."));
        return false;
    }
    return true;
}

// Builds the header fields that come from the current examination. When the patient record is not
// found, the allergies, TC number and file number stay empty.
Prescription PrescriptionWorkflow::context() const
{
    Prescription prescription;
    prescription.patientNo = m_state.patientNo;
    prescription.patientName = m_state.patientName;
    const std::optional<Patient> patient =
        PatientRepository(m_context.db()).findByNo(m_state.patientNo);
    if (patient) {
        prescription.allergies = patient->Alerji.trimmed();
        prescription.tcNo = patient->TCNo;
        // A file number of 0 is shown as empty text rather than "0".
        prescription.fileNo = patient->DosyaNo ? QString::number(patient->DosyaNo) : QString();
    }
    // Weeks are set only when the state holds a pregnancySat date and dateFrom yields a dating at
    // the clock's current time. Otherwise pregnancyWeeks stays empty, and both warningFor and the
    // screen read that as not pregnant.
    if (m_state.pregnancySat.date)
        if (const std::optional<PregnancyDating::Dating> dating =
                PregnancyDating::dateFrom(*m_state.pregnancySat.date, m_context.clock().now()))
            prescription.pregnancyWeeks = dating->weekText();
    prescription.protocolNo = m_state.protocolNo;
    // The next examination number is read again each time the context is built, so two builds may
    // differ if another save happened in between.
    prescription.examinationNo =
        PrescriptionRepository(m_context.db(), m_context.workstationId).nextExaminationNo();
    for (const PrescriptionPrint::Diagnosis &diagnosis :
         PrintedDiagnosis::drafts(m_context.db(), m_context.workstationId))
        prescription.diagnosisLines.append(diagnosis.code + u' ' + diagnosis.description);
    return prescription;
}

std::optional<Prescription> PrescriptionWorkflow::startNew()
{
    if (!checksPass())
        return std::nullopt;
    const Prescription prescription = context();
    // Drug lines left on this workstation from an earlier composition are dropped, so the new
    // prescription starts with none.
    PrescriptionRepository(m_context.db(), m_context.workstationId).clearDrafts();
    return prescription;
}

std::optional<Prescription> PrescriptionWorkflow::open(const QString &code)
{
    if (!checksPass())
        return std::nullopt;
    // Opening a stored prescription needs a protocol number in the examination state, besides the
    // common checks.
    if (m_state.protocolNo.isEmpty()) {
        m_context.prompter().inform(
            QStringLiteral("Protokol Numarası boş döngüdesiniz. Bilinmeyen bir senaryo. Lütfen "
                           "işlemlerinizi kontrol edip tekrar deneyiniz."));
        return std::nullopt;
    }
    PrescriptionRepository prescriptions(m_context.db(), m_context.workstationId);
    const std::optional<PrescriptionHeader> header = prescriptions.header(code);
    if (!header) {
        m_context.prompter().warn(
            QStringLiteral("Seçilen reçete bulunamadı; başka bir istasyonda silinmiş olabilir."));
        return std::nullopt;
    }
    // The stored header overrides the patient number, protocol, note, diagnosis text, code and
    // date. Allergies, pregnancy weeks and the examination number still come from the current
    // examination.
    Prescription prescription = context();
    prescription.patientNo = header->MusteriNo;
    prescription.protocolNo = header->PROTOKOL_NO;
    prescription.note = header->note;
    prescription.diagnosisText = header->TANI;
    prescription.code = header->ReceteKodu;
    prescription.date = header->ReceteTarihi;
    // The stored prescription's lines are loaded into this workstation's drafts, which the screen
    // then shows and edits.
    prescriptions.loadDrafts(code);
    return prescription;
}

// Joins an allergy part and a pregnancy part, separated by a blank line, under the drug's name. An
// empty result means the drug goes on without a question. An allergy match carrying a class name
// is listed as a class match; one without a class name is listed as an ingredient match.
QString PrescriptionWorkflow::warningFor(const Prescription &prescription, const CatalogDrug &drug)
{
    QStringList parts;
    const QList<DrugSafety::AllergyMatch> matches =
        DrugSafety::allergyMatches(prescription.allergies, drug.safety());
    if (!matches.isEmpty()) {
        QStringList reasons;
        for (const DrugSafety::AllergyMatch &match : matches)
            reasons << (match.className.isEmpty()
                            ? QStringLiteral("- \"%1\": bu ilacın etken maddesi").arg(match.word)
                            : QStringLiteral("- \"%1\": bu ilacın sınıfı (%2)")
                                  .arg(match.word, match.className));
        parts << QStringLiteral("ALERJİ: Hastanın alerji notu \"%1\".\n%2\nAlerji öyküsünü "
                                "hastayla doğrulayınız; gerekirse başka sınıftan bir ilaç "
                                "seçiniz.")
                     .arg(prescription.allergies.simplified(), reasons.join(u'\n'));
    }
    // The pregnancy part is added only when weeks are known and the drug's pregnancy flag is not
    // None. Contraindicated gets the stronger text, and any other flag gets the
    // avoid-unless-needed text.
    if (!prescription.pregnancyWeeks.isEmpty() &&
        drug.gebelikUyarisi != DrugSafety::Pregnancy::None) {
        // weekText is placed directly before the following word, with no blank inserted between
        // them.
        const QString pregnant = QStringLiteral("GEBELİK: Hasta S.A.T'ye göre %1gebedir. ")
                                     .arg(prescription.pregnancyWeeks);
        parts << pregnant + (drug.gebelikUyarisi == DrugSafety::Pregnancy::Contraindicated
                                 ? QStringLiteral("Bu ilaç gebelikte kontrendikedir; gebelikte "
                                                  "güvenli bir seçenek seçiniz.")
                                 : QStringLiteral("Bu ilaçtan gebelikte kaçınılmalıdır; yalnızca "
                                                  "yararı riskinden açıkça büyükse kullanınız."));
    }
    if (parts.isEmpty())
        return QString();
    return QStringLiteral("%1\n\n%2").arg(drug.ilacAdi, parts.join(QStringLiteral("\n\n")));
}

bool PrescriptionWorkflow::addLine(const QString &drugName, Prescription &prescription)
{
    // A name that is not found in the catalogue is added without any safety check.
    if (const std::optional<CatalogDrug> drug =
            DrugRepository(m_context.db()).findByName(drugName)) {
        const QString warning = warningFor(prescription, *drug);
        if (!warning.isEmpty()) {
            const bool prescribed = m_context.prompter().ask(
                warning + QStringLiteral("\n\nİlaç yine de reçeteye eklensin mi?"));
            // The question and the answer are recorded whether the doctor says yes or no, so a
            // refused drug still leaves its warning on the prescription.
            prescription.warnings.append({drugName, warning, prescribed});
            if (!prescribed)
                return false;
        }
    }
    PrescriptionRepository(m_context.db(), m_context.workstationId).addDraft(drugName);
    return true;
}

bool PrescriptionWorkflow::save(const Prescription &prescription)
{
    PrescriptionRepository prescriptions(m_context.db(), m_context.workstationId);
    // A prescription with no draft lines is refused before anything is written.
    if (prescriptions.draftCount() == 0) {
        m_context.prompter().inform(QStringLiteral(
            "Reçetede ilaç bulunmamaktadır. Lütfen İLAÇ EKLE ile en az bir ilaç ekleyiniz."));
        return false;
    }
    // isStored chooses between updating the opened prescription and saving a new one. Both are
    // stamped with the clock's current time.
    if (prescription.isStored()) {
        prescriptions.update(prescription, m_context.clock().now());
        m_context.prompter().inform(QStringLiteral("Reçete Başarıyla Güncellendi."));
    } else {
        prescriptions.save(prescription, m_context.clock().now());
        m_context.prompter().inform(QStringLiteral("Reçete Başarıyla Sisteme Kaydedildi."));
    }
    // Clearing comes last, so a throw from update or save leaves the drafts in place for another
    // try.
    prescriptions.clearDrafts();
    return true;
}

bool PrescriptionWorkflow::remove(const QString &code)
{
    // Nothing is deleted when the user answers no.
    if (!m_context.prompter().ask(QStringLiteral("Reçeteyi Silmek istediğinize Emin misiniz. "
                                                 "İşleminizi daha sonra geri alamazsınız.")))
        return false;
    PrescriptionRepository(m_context.db(), m_context.workstationId).remove(code);
    return true;
}

bool PrescriptionWorkflow::confirmClose()
{
    // Only asks the question; discarding the drafts is left to discardLines.
    return m_context.prompter().ask(QStringLiteral(
        "Reçete Ekranını Kapatmak İstediğinizden Emin misiniz. İşlemleriniz kaybolacaktır ?"));
}

void PrescriptionWorkflow::discardLines()
{
    PrescriptionRepository(m_context.db(), m_context.workstationId).clearDrafts();
}

// Prints the current drafts, dated today by the clock. The draft diagnoses are included unless
// withoutDiagnoses is set, and purple is passed through to the report. The same time is used for
// the date and for building the report.
ReportDocument PrescriptionWorkflow::draftDocument(const Prescription &prescription, bool purple,
                                                   bool withoutDiagnoses) const
{
    const QDateTime now = m_context.clock().now();
    PrescriptionPrint print;
    print.patientName = prescription.patientName;
    print.date = now.date();
    print.protocolNo = prescription.protocolNo;
    print.diagnosisText = prescription.diagnosisText;
    for (const DraftLine &line :
         PrescriptionRepository(m_context.db(), m_context.workstationId).drafts())
        print.lines.append({line.ilacAdi, line.Adet, line.KullanimSekli});
    if (!withoutDiagnoses)
        print.diagnoses = PrintedDiagnosis::drafts(m_context.db(), m_context.workstationId);
    print.purple = purple;
    return PrescriptionReport::build(ClinicIdentity::load(m_context.db()), print, now);
}

ReportDocument PrescriptionWorkflow::storedDocument(const QString &code, bool withDiagnoses) const
{
    PrescriptionRepository prescriptions(m_context.db(), m_context.workstationId);
    const QList<PrescriptionLine> lines = prescriptions.lines(code);
    PrescriptionPrint print;
    // The patient, date, protocol and diagnoses come from the first stored line. With no lines
    // these stay empty, and only the header's diagnosis text can appear.
    if (!lines.isEmpty()) {
        print.patientName = lines.first().Musteri_AdiSoyadi;
        print.date = lines.first().ReceteTarihi;
        print.protocolNo = lines.first().PROTOKOL_NO;
        if (withDiagnoses)
            for (const QString &diagnosis : lines.first().diagnoses)
                if (!diagnosis.isEmpty())
                    print.diagnoses.append(splitDiagnosis(diagnosis));
    }
    if (const std::optional<PrescriptionHeader> header = prescriptions.header(code))
        print.diagnosisText = header->TANI;
    for (const PrescriptionLine &line : lines)
        print.lines.append({line.ILAC_ADI, line.ILAC_ADET, line.ILAC_KULLANIM});
    // The printed date is the stored prescription date; only the report build uses the current
    // time.
    return PrescriptionReport::build(ClinicIdentity::load(m_context.db()), print,
                                     m_context.clock().now());
}
