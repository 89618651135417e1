#include "PrescriptionWorkflow.h"

#include "core/Clock.h"
#include "core/Prompter.h"
#include "db/CatalogRepository.h"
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

Prescription PrescriptionWorkflow::context() const
{
    Prescription prescription;
    prescription.patientNo = m_state.patientNo;
    prescription.patientName = m_state.patientName;
    const std::optional<Patient> patient =
        PatientRepository(m_context.db()).findByNo(m_state.patientNo);
    if (patient) {
        prescription.tcNo = patient->TCNo;
        prescription.fileNo = patient->DosyaNo ? QString::number(patient->DosyaNo) : QString();
    }
    prescription.protocolNo = m_state.protocolNo;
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
    PrescriptionRepository(m_context.db(), m_context.workstationId).clearDrafts();
    return prescription;
}

std::optional<Prescription> PrescriptionWorkflow::open(const QString &code)
{
    if (!checksPass())
        return std::nullopt;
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
    Prescription prescription = context();
    prescription.patientNo = header->MusteriNo;
    prescription.protocolNo = header->PROTOKOL_NO;
    prescription.note = header->note;
    prescription.diagnosisText = header->TANI;
    prescription.code = header->ReceteKodu;
    prescription.date = header->ReceteTarihi;
    prescriptions.loadDrafts(code);
    return prescription;
}

void PrescriptionWorkflow::addLine(const QString &drugName)
{
    PrescriptionRepository(m_context.db(), m_context.workstationId).addDraft(drugName);
}

bool PrescriptionWorkflow::save(const Prescription &prescription)
{
    PrescriptionRepository prescriptions(m_context.db(), m_context.workstationId);
    if (prescriptions.draftCount() == 0) {
        m_context.prompter().inform(QStringLiteral(
            "Reçetede ilaç bulunmamaktadır. Lütfen İLAÇ EKLE ile en az bir ilaç ekleyiniz."));
        return false;
    }
    if (prescription.isStored()) {
        prescriptions.update(prescription, m_context.clock().now());
        m_context.prompter().inform(QStringLiteral("Reçete Başarıyla Güncellendi."));
    } else {
        prescriptions.save(prescription, m_context.clock().now());
        m_context.prompter().inform(QStringLiteral("Reçete Başarıyla Sisteme Kaydedildi."));
    }
    prescriptions.clearDrafts();
    return true;
}

bool PrescriptionWorkflow::remove(const QString &code)
{
    if (!m_context.prompter().ask(QStringLiteral("Reçeteyi Silmek istediğinize Emin misiniz. "
                                                 "İşleminizi daha sonra geri alamazsınız.")))
        return false;
    PrescriptionRepository(m_context.db(), m_context.workstationId).remove(code);
    return true;
}

bool PrescriptionWorkflow::confirmClose()
{
    return m_context.prompter().ask(QStringLiteral(
        "Reçete Ekranını Kapatmak İstediğinizden Emin misiniz. İşlemleriniz kaybolacaktır ?"));
}

void PrescriptionWorkflow::discardLines()
{
    PrescriptionRepository(m_context.db(), m_context.workstationId).clearDrafts();
}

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
    return PrescriptionReport::build(ClinicIdentity::load(m_context.db()), print,
                                     m_context.clock().now());
}

bool PrescriptionWorkflow::addDrug(ClinicContext &context, const QString &name,
                                   const QString &ingredient)
{
    if (name.trimmed().isEmpty()) {
        context.prompter().inform(QStringLiteral("İLAÇ ADI BOŞ OLAMAZ."));
        return false;
    }
    if (ingredient.trimmed().isEmpty()) {
        context.prompter().inform(QStringLiteral("İLAÇ ETKEN MADDE BOŞ OLAMAZ."));
        return false;
    }
    CatalogRepository(context.db(), CatalogRepository::Drugs)
        .add(name.trimmed(), ingredient.trimmed());
    context.prompter().inform(QStringLiteral("İlaç Başarıyla Eklendi."));
    return true;
}
