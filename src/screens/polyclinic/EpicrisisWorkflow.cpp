/*
 * Saves and prints the epicrisis of the called visit, taken from the examination form's epicrisis
 * fields. textsOf copies the eight texts, and onScreen adds the patient and protocol from the
 * state. save stores the result under error code P0026, then marks both the form and the state as
 * stored. document checks that a patient is called, the clinical follow-up text is filled and this
 * workstation has draft diagnoses. It then builds the report from print, which gathers the
 * patient's details, the examination date, the service name and the draft diagnoses.
 */
#include "EpicrisisWorkflow.h"

#include "core/Clock.h"
#include "core/DateText.h"
#include "core/Prompter.h"
#include "db/AdmissionRepository.h"
#include "db/ClinicContext.h"
#include "db/DiagnosisRepository.h"
#include "db/EpicrisisRepository.h"
#include "db/ExaminationRepository.h"
#include "db/SafeAction.h"
#include "reports/ClinicIdentity.h"
#include "reports/EpicrisisReport.h"
#include "screens/polyclinic/ExaminationForm.h"
#include "screens/polyclinic/ExaminationState.h"

namespace {

using F = ExaminationForm;

// Copies only the text fields; the patient and visit are left default for onScreen to fill.
Epicrisis textsOf(const ExaminationForm &form)
{
    Epicrisis e;
    e.SIKAYET = form.value(F::EpiSikayet);
    e.OZGECMIS = form.value(F::EpiOzgecmis);
    e.SOYGECMIS = form.value(F::EpiSoygecmis);
    e.KULLANDIGIILACLAR = form.value(F::EpiKullandigiIlaclar);
    e.MUAYENEBULGULARI = form.value(F::EpiMuayeneBulgulari);
    e.KLINIK_IZLEM = form.value(F::EpiKlinikIzlem);
    e.KARARSONUC = form.value(F::EpiKararSonuc);
    e.ONERILER = form.value(F::EpiOneriler);
    return e;
}

} // namespace

EpicrisisWorkflow::EpicrisisWorkflow(ClinicContext &context, ExaminationState &state,
                                     ExaminationForm &form)
    : m_context(context)
    , m_state(state)
    , m_form(form)
{
}

bool EpicrisisWorkflow::save()
{
    if (!m_state.HastaSecildi) {
        m_context.prompter().inform(QStringLiteral("Lütfen Önce Hasta Seçin."));
        return false;
    }
    std::optional<EpicrisisRepository::Saved> saved;
    // P0026 prefixes a failure's message. saved then stays empty, and the form and state keep
    // their former stored marks.
    SafeAction::run(m_context.prompter(), QStringLiteral("P0026"), [&] {
        saved = EpicrisisRepository(m_context.db())
                    .save(onScreen(m_state, m_form), m_context.clock().now());
    });
    if (!saved)
        return false;
    m_form.epicrisisStored();
    // Another workstation may have stored the visit's epicrisis first: then this one updated it.
    m_state.epicrisisStored = true;
    m_context.prompter().inform(*saved == EpicrisisRepository::Saved::Added
                                    ? QStringLiteral("EPIKRIZ DETAYLARI BAŞARILI BİR ŞEKİLDE "
                                                     "KAYDEDİLDİ.")
                                    : QStringLiteral("EPIKRIZ DETAYLARI BAŞARILI BİR ŞEKİLDE "
                                                     "GÜNCELLENDİ."));
    return true;
}

// Static, so the texts and stamps can be read from any state and form pair, not only this
// workflow's.
Epicrisis EpicrisisWorkflow::onScreen(const ExaminationState &state, const ExaminationForm &form)
{
    Epicrisis epicrisis = textsOf(form);
    epicrisis.HASTA_NO = state.patientNo;
    epicrisis.HASTA_ADISOYADI = state.patientName;
    epicrisis.PROTOKOL_NO = state.protocolNo;
    return epicrisis;
}

std::optional<ReportDocument> EpicrisisWorkflow::document()
{
    Prompter &prompter = m_context.prompter();
    if (!m_state.HastaSecildi) {
        prompter.inform(QStringLiteral("Lütfen önce Hasta Seçiniz.."));
        return std::nullopt;
    }
    // A blank or whitespace-only Klinik İzlem stops the print before the database is touched.
    if (m_form.value(F::EpiKlinikIzlem).trimmed().isEmpty()) {
        prompter.inform(
            QStringLiteral("Lütfen detaylı EPİKRİZ Verisi ekleyiniz.(Klinik İzlem Boş.)"));
        return std::nullopt;
    }
    std::optional<ReportDocument> document;
    SafeAction::run(prompter, QStringLiteral("P0027"), [&] {
        // Counts only this workstation's draft diagnoses, so diagnoses entered on another
        // workstation do not count.
        if (DiagnosisRepository(m_context.db(), m_context.workstationId).draftCount() == 0) {
            prompter.inform(QStringLiteral("Lütfen ICD-10 TANI TEŞHİS Ekleyiniz.."));
            return;
        }
        // print runs inside the SafeAction too, so a failure in its repository reads is shown
        // under P0027.
        document = EpicrisisReport::build(ClinicIdentity::load(m_context.db()), print(),
                                          m_context.clock().now());
    });
    return document;
}

EpicrisisPrint EpicrisisWorkflow::print() const
{
    EpicrisisPrint print;
    print.texts = textsOf(m_form);
    const Patient patient = m_state.patient.value_or(Patient());
    print.tcNo = patient.TCNo;
    print.patientName = m_state.patientName;
    print.phone = patient.Telefon;
    print.protocolNo = m_state.protocolNo;
    print.examinationNote = m_form.value(F::MuayeneNotu);
    // With no recorded examination date, the current time prints in its place as one date-and-time
    // text, and examinationTime stays empty.
    if (m_state.examinationDate.isEmpty()) {
        print.examinationDate =
            m_context.clock().now().toString(QStringLiteral("dd.MM.yyyy HH:mm:ss"));
    } else {
        print.examinationDate = m_state.examinationDate;
        print.examinationTime = m_state.examinationTime;
    }
    // The service the visit was billed as, else the one it was admitted for.
    const std::optional<Examination> record =
        ExaminationRepository(m_context.db()).findVisit(m_state.patientNo, m_state.protocolNo);
    // An empty FATURA_TIPI counts as not billed. When neither record is found, the service name
    // stays as EpicrisisPrint leaves it.
    if (record && !record->FATURA_TIPI.isEmpty()) {
        print.serviceName = record->FATURA_TIPI;
    } else if (const std::optional<Admission> admission =
                   AdmissionRepository(m_context.db()).findByNo(m_state.admissionNo)) {
        print.serviceName = admission->islem;
    }
    // These are this workstation's draft diagnoses, the same set document counted.
    print.diagnoses = PrintedDiagnosis::drafts(m_context.db(), m_context.workstationId);
    return print;
}
