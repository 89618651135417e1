/*
 * Loads a patient's visit into the examination form and the shared ExaminationState, either from a
 * waiting admission (call) or from a saved examination (open). Both begin with clear(), which
 * resets the call's state fields and the form and clears this workstation's draft diagnoses. They
 * then read the patient, the visit's record, its epicrisis and its detailed ultrasound, and set
 * HastaSecildi only once all of that has loaded. For an admission, its result picks the path: a
 * cancelled or missed visit is only flagged, an examined one is reloaded for correction, and a
 * waiting control visit takes over fields, draft diagnoses and possibly the S.A.T from the
 * patient's latest examination. Database errors are caught at the top and reported under an error
 * code.
 */
#include "CallWorkflow.h"

#include "core/AgeText.h"
#include "core/BilledOnlyMode.h"
#include "core/Clock.h"
#include "core/DateText.h"
#include "core/ErrorText.h"
#include "core/PregnancyDating.h"
#include "core/Prompter.h"
#include "db/AdmissionRepository.h"
#include "db/ClinicContext.h"
#include "db/DetailedUltrasoundRepository.h"
#include "db/DiagnosisRepository.h"
#include "db/EpicrisisRepository.h"
#include "db/ExaminationRepository.h"
#include "db/PatientRepository.h"
#include "screens/polyclinic/ExaminationForm.h"
#include "screens/polyclinic/ExaminationMapping.h"
#include "screens/polyclinic/ExaminationState.h"
#include "screens/polyclinic/SatDating.h"
#include "screens/polyclinic/SelectedExamination.h"

namespace {

using F = ExaminationForm;

// A control visit keeps the S.A.T only while it lies less than 44 weeks before the previous
// examination.
constexpr double LongestCarriedWeeks = 43.85;

// Every field listed here needs a twin, because twinOf's result is dereferenced without a check.
// Each value is written to both places.
void loadPatientFields(const Patient &patient, ExaminationForm &form)
{
    const std::pair<F::Field, const QString *> fields[] = {
        {F::KadinKanGrubu, &patient.KanGrubu},
        {F::ErkekKanGrubu, &patient.ES_KANGRUBU},
        {F::Tansiyon, &patient.HASTA_TA},
        {F::Kilo, &patient.Kilo},
        {F::G, &patient.HASTA_G},
        {F::P, &patient.HASTA_P},
        {F::O, &patient.HASTA_O},
        {F::Y, &patient.HASTA_Y},
        {F::DC, &patient.HASTA_DC},
        {F::A, &patient.HASTA_A},
        {F::EXU, &patient.HASTA_EXU},
        {F::GecmisHastaliklar, &patient.GecirmisOlduguHastaliklar},
        {F::AileviHastaliklar, &patient.AileviHastaliklar},
        {F::Operasyonlar, &patient.GecirmisOlduguAmeliyatlar},
        {F::KullandigiIlaclar, &patient.KullandigiIlaclar},
    };
    for (const auto &[field, value] : fields) {
        form.setValue(field, *value);
        form.setValue(*F::twinOf(field), *value);
    }
}

// Unlike loadPatientFields, this accepts fields without a twin and writes only the one field for
// them.
void setBoth(ExaminationForm &form, F::Field field, const QString &text)
{
    form.setValue(field, text);
    if (const auto twin = F::twinOf(field))
        form.setValue(*twin, text);
}

} // namespace

CallWorkflow::CallWorkflow(ClinicContext &context, ExaminationState &state, ExaminationForm &form)
    : m_context(context)
    , m_state(state)
    , m_form(form)
{
}

bool CallWorkflow::clear()
{
    // Every call starts from these values, so nothing of the previous patient can leak into the
    // next one.
    m_state.updating = false;
    m_state.epicrisisStored = false;
    m_state.storedUltrasound.reset();
    m_state.carriedUltrasound.reset();
    m_state.HastaSecildi = false;
    m_state.RANDEVUFARKLI = false;
    m_state.KONTROLHASTASI = false;
    m_state.admissionNo = 0;
    m_state.protocolNo.clear();
    m_state.admissionControl = 0;
    m_state.patientNo = 0;
    m_state.examinationDate.clear();
    m_state.examinationTime.clear();
    m_state.recordsProtocol.clear();
    m_state.patient.reset();
    m_state.patientName.clear();
    m_state.ageText.clear();
    // The report date is reset to today rather than emptied; a stored ultrasound's date may
    // replace it later.
    m_state.ultrasoundReportDate = m_context.clock().today();
    m_state.visitSat.reset();
    m_form.clear();
    SatDating::blank(m_state, m_form);
    // Only this workstation's drafts are cleared, since drafts are keyed by workstationId. A
    // failure here returns false after the state and form are already reset.
    try {
        DiagnosisRepository(m_context.db(), m_context.workstationId).clearDrafts();
    } catch (const DatabaseError &error) {
        m_context.prompter().warn(ErrorText::trapped(QStringLiteral("P0054"), error.message()));
        return false;
    }
    return true;
}

CallWorkflow::Outcome CallWorkflow::call(qint64 admissionNo)
{
    // The question is asked only when a patient is already called; declining leaves that patient
    // loaded and untouched.
    if (m_state.HastaSecildi &&
        !m_context.prompter().ask(
            QStringLiteral("Seçilmiş Hastanız Mevcut, Devam etmek İstediğinizden Emin misiniz ?")))
        return Outcome::Declined;
    // The previous patient's diagnoses must be gone before anything of the next one is loaded.
    if (!clear())
        return Outcome::Failed;
    try {
        const std::optional<Admission> admission =
            AdmissionRepository(m_context.db()).findByNo(admissionNo);
        // A missing admission is raised as a DatabaseError so that it shares the catch and its
        // error code.
        if (!admission)
            throw DatabaseError(QStringLiteral("Seçilen kabul kaydı bulunamadı; liste güncel "
                                               "değil. Lütfen listeyi yenileyiniz."));
        load(*admission);
    } catch (const DatabaseError &error) {
        m_state.HastaSecildi = false;
        m_context.prompter().warn(ErrorText::trapped(QStringLiteral("P0009"), error.message()));
        return Outcome::Failed;
    }
    // HastaSecildi becomes true only after load returned, so it stays false throughout loading.
    m_state.HastaSecildi = true;
    return Outcome::Called;
}

// The caller supplies the error code, so each place that opens an examination reports under its
// own code.
CallWorkflow::Outcome CallWorkflow::open(qint64 examinationNo, const QString &errorCode)
{
    if (m_state.HastaSecildi &&
        !m_context.prompter().ask(QStringLiteral("Seçilmiş ve Kaydedilmemiş Hastanız Mevcut, "
                                                 "Devam etmek İstediğinizden Emin misiniz ?")))
        return Outcome::Declined;
    if (!clear())
        return Outcome::Failed;
    try {
        const std::optional<Examination> examination =
            ExaminationRepository(m_context.db()).find(examinationNo);
        if (!examination)
            throw DatabaseError(SelectedExamination::GoneText +
                                QStringLiteral(" Lütfen listeyi yenileyiniz."));
        // Every record of a visit is found by its protocol number.
        if (examination->PROTOKOL_NO.isEmpty())
            throw DatabaseError(QStringLiteral("Seçilen muayenenin protokol numarası "
                                               "bulunmamaktadır; açılamaz."));
        // The protocol and patient numbers are set before the loads that read them. If any load
        // throws, clear() below drops them again, so no half-opened visit remains.
        m_state.protocolNo = examination->PROTOKOL_NO;
        m_state.patientNo = examination->HASTA_NO;
        loadPatient(examination->HASTA_NO,
                    examination->HASTA_ADI + u' ' + examination->HASTA_SOYADI);
        // Passing true hides a S.A.T older than a year when an old examination is opened.
        loadRecord(*examination, true);
        loadEpicrisis(examination->HASTA_NO, examination->PROTOKOL_NO);
        loadUltrasound(examination->PROTOKOL_NO);
    } catch (const DatabaseError &error) {
        clear();
        m_context.prompter().warn(ErrorText::trapped(errorCode, error.message()));
        return Outcome::Failed;
    }
    m_state.HastaSecildi = true;
    return Outcome::Called;
}

void CallWorkflow::loadPatient(qint64 patientNo, const QString &listedName)
{
    // The patient may be missing. The name then falls back to the listed one, and an empty Patient
    // supplies the other values.
    m_state.patient = PatientRepository(m_context.db()).findByNo(patientNo);
    m_state.patientName =
        m_state.patient ? m_state.patient->Adi + u' ' + m_state.patient->Soyadi : listedName;
    const Patient patient = m_state.patient.value_or(Patient());
    // A patient without a birth date is aged from the day dates are counted from.
    const QDate birth = patient.DogumTarihi.isValid() ? patient.DogumTarihi : QDate(1899, 12, 30);
    m_state.ageText = AgeText::between(birth, m_context.clock().today());
}

void CallWorkflow::load(const Admission &admission)
{
    // now is read once, so the S.A.T dating and the control visit see the same moment.
    const QDateTime now = m_context.clock().now();
    m_state.protocolNo = admission.PROTOKOL_NO;
    m_state.admissionControl = admission.KONTROL;
    m_state.patientNo = admission.MusteriNo;
    m_state.admissionNo = admission.no;
    loadPatient(admission.MusteriNo, admission.AdiSoyadi);
    // The worklist names the patient as the admission was written.
    m_state.patientName = admission.AdiSoyadi;
    const Patient patient = m_state.patient.value_or(Patient());

    loadPatientFields(patient, m_form);
    SatDating::onCallUp(patient.GebelikTarihi, m_state, m_form, now);
    setBoth(m_form, F::Sikayet, admission.NOT);

    // Gebelik 1 opens the pregnancy tab, 3 the detailed ultrasound tab, and any other value the
    // gynaecology tab.
    switch (admission.Gebelik) {
    case 1:
        m_state.tab = ExaminationState::Tab::Pregnancy;
        break;
    case 3:
        m_state.tab = ExaminationState::Tab::DetailedUltrasound;
        break;
    default:
        m_state.tab = ExaminationState::Tab::Gynaecology;
        break;
    }

    // The epicrisis memos are prefilled from the admission and the patient record; loadEpicrisis
    // below overwrites them when the visit has a stored epicrisis.
    m_form.setValue(F::EpiSikayet, admission.NOT);
    m_form.setValue(F::EpiOzgecmis, QStringLiteral("Geçirdiği Hastalıklar : ") +
                                        patient.GecirmisOlduguHastaliklar +
                                        QStringLiteral("\r\nGeçirdiği Ameliyatlar : ") +
                                        patient.GecirmisOlduguAmeliyatlar);
    m_form.setValue(F::EpiSoygecmis, patient.AileviHastaliklar);
    m_form.setValue(F::EpiKullandigiIlaclar, patient.KullandigiIlaclar);

    // A visit put back to waiting after its examination was saved keeps that record: it is
    // loaded for correction like a completed one, so no second record is written.
    const bool examined = admission.Sonuc == Admission::Done ||
                          AdmissionRepository(m_context.db()).isExamined(admission.no);
    // The order decides precedence: cancelled or missed wins over examined, and examined wins over
    // waiting for control. Any other result loads no further record.
    if (admission.Sonuc == Admission::Cancelled || admission.Sonuc == Admission::NotCome)
        m_state.RANDEVUFARKLI = true;
    else if (examined)
        loadCompletedVisit(admission);
    else if (admission.Sonuc == Admission::WaitingControl)
        loadControlVisit(admission);
    // The visit's own epicrisis and ultrasound are looked up for every result, including cancelled
    // ones.
    const bool ownEpicrisis = loadEpicrisis(admission.MusteriNo, admission.PROTOKOL_NO);
    const bool ownUltrasound = loadUltrasound(admission.PROTOKOL_NO);
    // A control visit without records of its own starts from the previous visit's epicrisis
    // and ultrasound report. They are only shown: the buttons read "Kaydet", and saving stores
    // them as this visit's own, the previous visit's rows staying as they were.
    if (m_state.KONTROLHASTASI && !m_state.updating && !m_state.recordsProtocol.isEmpty()) {
        if (!ownEpicrisis)
            if (const std::optional<Epicrisis> previous =
                    EpicrisisRepository(m_context.db())
                        .find(admission.MusteriNo, m_state.recordsProtocol))
                showEpicrisis(*previous);
        if (!ownUltrasound) {
            // The carried report is kept apart from storedUltrasound, which stays empty, so the
            // visit still counts as having no ultrasound of its own.
            m_state.carriedUltrasound = DetailedUltrasoundRepository(m_context.db())
                                            .findByProtocol(m_state.recordsProtocol);
            if (m_state.carriedUltrasound)
                showUltrasoundDating(*m_state.carriedUltrasound);
        }
    }
}

bool CallWorkflow::loadEpicrisis(qint64 patientNo, const QString &protocolNo)
{
    const std::optional<Epicrisis> stored =
        EpicrisisRepository(m_context.db()).find(patientNo, protocolNo);
    // When nothing is stored, epicrisisStored keeps the false value clear() gave it.
    if (!stored)
        return false;
    showEpicrisis(*stored);
    m_state.epicrisisStored = true;
    return true;
}

void CallWorkflow::showEpicrisis(const Epicrisis &epicrisis)
{
    const std::pair<F::Field, const QString *> memos[] = {
        {F::EpiSikayet, &epicrisis.SIKAYET},
        {F::EpiOzgecmis, &epicrisis.OZGECMIS},
        {F::EpiSoygecmis, &epicrisis.SOYGECMIS},
        {F::EpiKullandigiIlaclar, &epicrisis.KULLANDIGIILACLAR},
        {F::EpiMuayeneBulgulari, &epicrisis.MUAYENEBULGULARI},
        {F::EpiOneriler, &epicrisis.ONERILER},
        {F::EpiKararSonuc, &epicrisis.KARARSONUC},
        {F::EpiKlinikIzlem, &epicrisis.KLINIK_IZLEM}};
    // All eight memos are overwritten, empty ones included, so a stored empty text replaces the
    // prefill.
    for (const auto &[field, text] : memos)
        m_form.setValue(field, *text);
}

bool CallWorkflow::loadUltrasound(const QString &protocolNo)
{
    // An absent report resets storedUltrasound, so no report from earlier in the call remains.
    m_state.storedUltrasound =
        DetailedUltrasoundRepository(m_context.db()).findByProtocol(protocolNo);
    if (!m_state.storedUltrasound)
        return false;
    showUltrasoundDating(*m_state.storedUltrasound);
    return true;
}

// A stored ultrasound is shown as it was saved: its dates, and its week and due date texts
// rather than those dated from the S.A.T now.
void CallWorkflow::showUltrasoundDating(const DetailedUltrasound &ultrasound)
{
    // An invalid stored date leaves the current value, which for the report date is today from
    // clear().
    if (ultrasound.TARIH.isValid())
        m_state.ultrasoundReportDate = ultrasound.TARIH;
    if (ultrasound.SAT.isValid())
        m_state.ultrasoundSat.date = ultrasound.SAT;
    m_form.setValue(F::UsgHaftaMetni, ultrasound.text(QStringLiteral("HAFTA")));
    m_form.setValue(F::UsgTermin, ultrasound.text(QStringLiteral("TERMIN")));
}

void CallWorkflow::loadControlVisit(const Admission &admission)
{
    // The flag is set even when the patient has no earlier examination; then only the date and
    // time below are filled.
    m_state.KONTROLHASTASI = true;
    ExaminationRepository examinations(m_context.db());
    if (const std::optional<Examination> previous = examinations.latestOf(admission.MusteriNo)) {
        m_state.recordsProtocol = previous->PROTOKOL_NO;
        // The previous visit's saved diagnoses become drafts under this admission's protocol.
        DiagnosisRepository(m_context.db(), m_context.workstationId)
            .copySavedToDrafts(admission.MusteriNo, previous->PROTOKOL_NO, admission.PROTOKOL_NO);

        for (const ExaminationMapping::Link &link : ExaminationMapping::links()) {
            // column is a pointer to an Examination member, read from the previous record.
            const QString &stored = (*previous).*link.column;
            switch (link.carryOver) {
            // WhenNotEmpty writes both twins but never blanks them. Complaint writes only the one
            // field, and only when the admission brought no note of its own. Always copies even an
            // empty value.
            case ExaminationMapping::CarryOver::WhenNotEmpty:
                if (!stored.isEmpty())
                    setBoth(m_form, link.field, stored);
                break;
            case ExaminationMapping::CarryOver::Complaint:
                if (!stored.isEmpty() && admission.NOT.isEmpty())
                    m_form.setValue(link.field, stored);
                break;
            case ExaminationMapping::CarryOver::Always:
                m_form.setValue(link.field, stored);
                break;
            }
        }
        const std::optional<QDate> sat = m_state.pregnancySat.date;
        // For example, 44 weeks from the S.A.T to the previous examination exceed 43.85, so the
        // S.A.T is dropped, while 43 weeks keep it. A previous examination saved without a S.A.T
        // never drops it.
        if (!previous->HASTA_SAT.isEmpty() && sat &&
            PregnancyDating::weeksBetween(*sat, previous->TARIH) > LongestCarriedWeeks) {
            m_state.pregnancySat.date.reset();
            for (F::Field field : {F::HaftaMetni, F::Termin})
                m_form.setValue(field, QString());
        }
    }
    // A control visit is dated now, not with the previous record's date.
    const QDateTime now = m_context.clock().now();
    m_state.examinationDate = DateText::toText(now.date());
    m_state.examinationTime = now.time().toString(QStringLiteral("HH:mm"));
}

void CallWorkflow::loadCompletedVisit(const Admission &admission)
{
    const std::optional<Examination> record =
        ExaminationRepository(m_context.db()).findVisit(admission.MusteriNo, admission.PROTOKOL_NO);
    // When no record is found, an empty one still carries the patient and protocol, so drafts and
    // recordsProtocol point at this visit.
    Examination examination = record.value_or(Examination());
    examination.HASTA_NO = admission.MusteriNo;
    examination.PROTOKOL_NO = admission.PROTOKOL_NO;
    // Passing false shows the visit's S.A.T however old it is.
    loadRecord(examination, false);
}

void CallWorkflow::loadRecord(const Examination &examination, bool datedOnlyWithinAYear)
{
    m_state.recordsProtocol = examination.PROTOKOL_NO;
    // With no target protocol given, the drafts are copied under the visit's own protocol.
    DiagnosisRepository(m_context.db(), m_context.workstationId)
        .copySavedToDrafts(examination.HASTA_NO, examination.PROTOKOL_NO, std::nullopt);
    ExaminationMapping::load(examination, m_form);
    m_state.KONTROLHASTASI = examination.KONTROL == 1;
    // The visit is shown with the S.A.T it was saved with, not the patient's present one (which
    // may belong to a later pregnancy).
    const QDate visitSat = DateText::fromText(examination.HASTA_SAT);
    // For example, with the limit on and a S.A.T 400 days before today, the S.A.T is blanked; one
    // 300 days back is shown.
    const bool tooOld = datedOnlyWithinAYear && visitSat.isValid() &&
                        visitSat < m_context.clock().today().addDays(-365);
    if (!visitSat.isValid() || tooOld) {
        SatDating::blank(m_state, m_form);
    } else {
        m_state.visitSat = visitSat;
        // All three pickers take the visit's S.A.T, so every tab dates from the same day.
        for (SatPicker *picker :
             {&m_state.pregnancySat, &m_state.gynaecologySat, &m_state.ultrasoundSat})
            picker->date = visitSat;
        // The week and due date are computed for the examination's own day, not for today.
        const PregnancyDating::Dating dating =
            PregnancyDating::onExaminationDay(visitSat, examination.TARIH);
        const QString dueDate = DateText::toText(dating.dueDate);
        m_form.setValue(F::HaftaMetni, dating.weekText());
        m_form.setValue(F::UsgHaftaMetni, dating.weekText());
        m_form.setValue(F::Termin, dueDate);
        m_form.setValue(F::UsgTermin, dueDate);
    }
    m_state.examinationDate = DateText::toText(examination.TARIH);
    m_state.examinationTime = examination.SAAT.toString(QStringLiteral("HH:mm"));
    // updating is set last and marks the form as a correction of the stored record; load() also
    // relies on it to skip carrying over earlier records.
    m_state.updating = true;
}
