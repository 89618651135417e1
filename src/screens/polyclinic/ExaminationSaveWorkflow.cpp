/*
 * Saves the called visit. checksPass asks its questions before anything is written, and save then
 * runs writeNew or writeUpdate inside one database transaction. Typed epicrisis memos are stored
 * in that same transaction. Either write path reads the admission again, finds the patient by T.C.
 * number, writes the examination columns through ExaminationMapping, updates the patient's master
 * fields and stores the diagnosis drafts under the protocol. It then marks the admission examined.
 * The local exception types and DatabaseError leave the transaction and are turned into a warning
 * and Outcome::Failed.
 */
#include "ExaminationSaveWorkflow.h"

#include "core/Clock.h"
#include "core/DateText.h"
#include "core/Prompter.h"
#include "db/AdmissionRepository.h"
#include "db/ClinicContext.h"
#include "db/DiagnosisRepository.h"
#include "db/EpicrisisRepository.h"
#include "db/ExaminationRepository.h"
#include "db/PatientRepository.h"
#include "db/ServiceRepository.h"
#include "screens/polyclinic/EpicrisisWorkflow.h"
#include "screens/polyclinic/ExaminationForm.h"
#include "screens/polyclinic/ExaminationMapping.h"
#include "screens/polyclinic/ExaminationState.h"

namespace {

using F = ExaminationForm;

// The update found no record of the visit; nothing may be written.
struct MissingRecord
{
};

// The admission was cancelled or marked as not come since it was called; nothing may be
// written.
struct NoLongerInProgress
{
};

// Reads the called admission again inside the save's transaction: a status changed on the
// worklist meanwhile (here or on another workstation) is never overwritten by "Bitti".
std::optional<Admission> admissionInProgress(Database &db, qint64 admissionNo)
{
    // A missing admission yields nullopt here. writeNew turns that into an error; writeUpdate
    // ignores it.
    std::optional<Admission> admission = AdmissionRepository(db).findByNo(admissionNo);
    if (admission &&
        (admission->Sonuc == Admission::Cancelled || admission->Sonuc == Admission::NotCome))
        throw NoLongerInProgress();
    return admission;
}

// Billing name written onto a control visit on update.
const QString controlServiceName = QStringLiteral("Poliklinik Kontrol");

} // namespace

ExaminationSaveWorkflow::ExaminationSaveWorkflow(ClinicContext &context, ExaminationState &state,
                                                 const ExaminationForm &form)
    : m_context(context)
    , m_state(state)
    , m_form(form)
{
}

bool ExaminationSaveWorkflow::checksPass()
{
    Prompter &prompter = m_context.prompter();
    // This flag is checked first, so the visit is refused before any database read or question.
    if (m_state.RANDEVUFARKLI) {
        prompter.inform(QStringLiteral("HASTA KABULÜ İPTAL YA DA GELMEDİ OLAN HASTAYI MUAYENE "
                                       "EDİLMİŞ OLARAK KAYDEDEMEZSİNİZ."));
        return false;
    }
    // Drafts are counted per workstation for this patient and protocol, so the save needs at least
    // one ICD-10 diagnosis added on this workstation.
    if (DiagnosisRepository(m_context.db(), m_context.workstationId)
            .draftCountOf(m_state.patientNo, m_state.protocolNo) == 0) {
        prompter.inform(QStringLiteral("Lütfen ICD-10 TANI TEŞHİS Ekleyiniz.."));
        return false;
    }
    // A new save needs a called patient and then a confirmation. An update confirms first and only
    // then checks the protocol it will update by.
    if (!m_state.updating) {
        if (!m_state.HastaSecildi) {
            prompter.inform(QStringLiteral("Lütfen Önce Hasta Seçin."));
            return false;
        }
        return prompter.ask(
            QStringLiteral("MUAYENEYİ KAYDETMEK ÜZERESİNİZ, DEVAM ETMEK İSTİYOR MUSUNUZ ?"));
    }
    if (!prompter.ask(
            QStringLiteral("MUAYENEYİ GÜNCELLEMEK ÜZERESİNİZ, DEVAM ETMEK İSTİYOR MUSUNUZ ?")))
        return false;
    if (m_state.protocolNo.isEmpty()) {
        prompter.inform(QStringLiteral(
            "Protokol Numarası boş görünüyor. Muhtemelen Planlanmamış senaryo dışında bir "
            "döngüdesiniz.\r\n Acil Çözüm; işleminizi baştan yapmanız. Kalıcı Çözüm ise kod ile "
            "müdahale sonrasında güncelleme..."));
        return false;
    }
    return true;
}

ExaminationSaveWorkflow::Outcome ExaminationSaveWorkflow::save()
{
    if (!checksPass())
        return Outcome::Refused;
    try {
        // Each path throws to stop the save. The catches below report the reason and return
        // Failed, which the header documents as nothing written.
        m_context.db().transaction([this] {
            if (m_state.updating)
                writeUpdate();
            else
                writeNew();
            // The screen is emptied after the save: epicrisis texts the doctor typed and did
            // not store are stored with the examination rather than lost.
            if (m_form.epicrisisTyped())
                EpicrisisRepository(m_context.db())
                    .save(EpicrisisWorkflow::onScreen(m_state, m_form), m_context.clock().now());
        });
    } catch (const NoLongerInProgress &) {
        m_context.prompter().warn(QStringLiteral(
            "Bu hastanın kabulü, hasta çağrıldıktan sonra İptal ya da Gelmedi olarak "
            "değiştirilmiş; muayene kaydedilmedi. Yazdıklarınız ekranda duruyor: kabulü "
            "\"DURUMU BEKLEMEYE AL\" ile yeniden beklemeye alıp tekrar kaydedebilirsiniz."));
        return Outcome::Failed;
    } catch (const MissingRecord &) {
        m_context.prompter().warn(
            QStringLiteral("%1 protokol numaralı muayene kaydı bulunamadı (silinmiş olabilir); "
                           "güncelleme yapılmadı. Hastayı listeden yeniden çağırınız.")
                .arg(m_state.protocolNo));
        return Outcome::Failed;
    } catch (const DatabaseError &error) {
        // The fixed text, then what went wrong: a text too long names its field.
        m_context.prompter().warn((m_state.updating
                                       ? QStringLiteral("Hasta Güncellerken Sorun Oluştu..")
                                       : QStringLiteral("Hasta Kaydederken Sorun Oluştu..")) +
                                  u'\n' + error.message());
        return Outcome::Failed;
    }
    // The form is const here and epicrisisStored is never called, so epicrisisTyped still tells
    // whether the memos were stored in this transaction.
    if (m_state.updating)
        m_context.prompter().inform(
            QStringLiteral("Hasta Adı Soyadı :") + m_state.patientName + QStringLiteral("\r\n") +
            QStringLiteral("Protokol No :") + m_state.protocolNo + QStringLiteral("\r\n\r\n") +
            QStringLiteral("Olan Muayene Başarıyla Güncellendi.\r\n") +
            (m_form.epicrisisTyped()
                 ? QStringLiteral("Epikriz Bilgileriniz de muayene ile birlikte kaydedildi.")
                 : QStringLiteral("Unutmayın Epikriz Bilgilerinizi harici kaydetmeyi unutmayın!")));
    return Outcome::Saved;
}

std::optional<QDate> ExaminationSaveWorkflow::datedSat() const
{
    // The pregnancy picker dates the visit only while the week text is shown. The result can still
    // be empty when the picker itself is blank.
    if (m_form.value(F::HaftaMetni).isEmpty())
        return std::nullopt;
    return m_state.pregnancySat.date;
}

Patient ExaminationSaveWorkflow::findPatient() const
{
    // The patient is found again by the T.C. number the header shows.
    const std::optional<Patient> patient =
        PatientRepository(m_context.db())
            .findByTc(m_state.patient ? m_state.patient->TCNo : QString());
    if (!patient)
        throw DatabaseError(QStringLiteral("Hasta kaydı bulunamadı."));
    return *patient;
}

void ExaminationSaveWorkflow::updatePatient(const Patient &patient, bool updating)
{
    QList<std::pair<QString, QVariant>> fields;
    // Correcting an old visit leaves the patient's present S.A.T alone unless the doctor
    // changed the visit's.
    if (const std::optional<QDate> sat = datedSat();
        sat && !(updating && sat == m_state.visitSat)) {
        fields.append({QStringLiteral("GebelikTarihi"), DateText::toSqlDate(*sat)});
        if (updating)
            fields.append({QStringLiteral("Gebelik"), QStringLiteral("Gebelik Mevcut")});
    }
    // Blood group and marital status overwrite the patient's only when filled in. Weight is
    // written only when the patient row has none yet.
    if (!m_form.value(F::KadinKanGrubu).isEmpty())
        fields.append({QStringLiteral("KanGrubu"), m_form.value(F::KadinKanGrubu)});
    if (!m_form.value(F::MedeniDurum).isEmpty())
        fields.append({QStringLiteral("MedeniHali"), m_form.value(F::MedeniDurum)});
    if (!m_form.value(F::Kilo).isEmpty() && patient.Kilo.isEmpty())
        fields.append({QStringLiteral("Kilo"), m_form.value(F::Kilo)});
    // The history texts are always written, even empty, so the patient row takes exactly what the
    // form shows.
    fields.append(
        {QStringLiteral("GecirmisOlduguHastaliklar"), m_form.value(F::GecmisHastaliklar)});
    fields.append({QStringLiteral("GecirmisOlduguAmeliyatlar"), m_form.value(F::Operasyonlar)});
    fields.append({QStringLiteral("KullandigiIlaclar"), m_form.value(F::KullandigiIlaclar)});
    PatientRepository(m_context.db()).update(patient.no, fields);
}

void ExaminationSaveWorkflow::writeNew()
{
    Database &db = m_context.db();
    AdmissionRepository admissions(db);
    const std::optional<Admission> admission = admissionInProgress(db, m_state.admissionNo);
    if (!admission)
        throw DatabaseError(QStringLiteral("Kabul kaydı bulunamadı."));
    const Patient patient = findPatient();

    Examination examination;
    ExaminationMapping::store(m_form, examination);
    examination.HASTA_NO = patient.no;
    examination.HASTA_ADI = patient.Adi;
    examination.HASTA_SOYADI = patient.Soyadi;
    examination.HASTA_TC = patient.TCNo;
    // A past examination keeps the chosen moment; any other save takes the clock's present moment.
    const QDateTime moment =
        m_state.GecmisMuayene ? m_state.pastExaminationMoment : m_context.clock().now();
    examination.TARIH = moment.date();
    examination.SAAT = moment.time();
    if (const std::optional<QDate> sat = datedSat())
        examination.HASTA_SAT = DateText::toText(*sat);
    examination.FATURALI = m_state.FATURALI ? 1 : 0;
    // Billing columns come from the service named by the admission's islem. With no match this
    // code leaves them as ExaminationMapping::store left them.
    if (const std::optional<Service> service = ServiceRepository(db).findByName(admission->islem)) {
        examination.FATURA_TIPI = service->HIZMETIN_TANIMI;
        examination.FATURA_FIYATI = service->HIZMETIN_FIYATI;
        examination.FATURA_HIZMET_NO = service->HIZMET_NO;
    }
    examination.PROTOKOL_NO = m_state.protocolNo;
    examination.KONTROL = m_state.admissionControl;
    examination.Gebelik = admission->Gebelik;
    // The examination row is inserted first, then the patient, the diagnoses and the admission
    // follow in the same transaction.
    ExaminationRepository(db).insert(examination);

    updatePatient(patient, false);
    DiagnosisRepository(db, m_context.workstationId)
        .saveDrafts(m_state.patientNo, m_state.protocolNo);
    // The second argument is 0 for a billed visit and 1 otherwise, the reverse of FATURALI.
    admissions.markExamined(admission->no, m_state.FATURALI ? 0 : 1);
}

void ExaminationSaveWorkflow::writeUpdate()
{
    Database &db = m_context.db();
    // An examination opened from a list has no admission called.
    if (m_state.admissionNo != 0)
        admissionInProgress(db, m_state.admissionNo);
    ExaminationRepository examinations(db);
    updatePatient(findPatient(), true);

    Examination edited;
    ExaminationMapping::store(m_form, edited);
    // The edited columns come from a record filled only by the mapping, so the key and patient
    // columns are not part of the update.
    Database::Fields fields = ExaminationRepository::editedColumns(edited);
    if (m_state.GecmisMuayene) {
        fields.append(
            {QStringLiteral("TARIH"), DateText::toSqlDate(m_state.pastExaminationMoment.date())});
        fields.append(
            {QStringLiteral("SAAT"), DateText::toSqlTime(m_state.pastExaminationMoment.time())});
    }
    if (const std::optional<QDate> sat = datedSat())
        fields.append({QStringLiteral("HASTA_SAT"), DateText::toText(*sat)});
    fields.append({QStringLiteral("FATURALI"), m_state.FATURALI ? 1 : 0});
    fields.append({QStringLiteral("KONTROL"), m_state.KONTROLHASTASI ? 1 : 0});
    // A control visit's billing is overwritten with the fixed control service: its name, a default
    // Money's units and Service::ControlVisitNo.
    if (m_state.KONTROLHASTASI) {
        fields.append({QStringLiteral("FATURA_TIPI"), controlServiceName});
        fields.append({QStringLiteral("FATURA_FIYATI"), Money().units()});
        fields.append({QStringLiteral("FATURA_HIZMET_NO"), Service::ControlVisitNo});
    }
    // An update that matched no row throws, and save reports it as a missing record.
    if (examinations.updateVisit(m_state.protocolNo, fields) == 0)
        throw MissingRecord();

    DiagnosisRepository diagnoses(db, m_context.workstationId);
    // Saved diagnoses of the protocol are removed before the drafts are saved, so the visit ends
    // up with exactly the drafted set.
    diagnoses.removeSaved(m_state.protocolNo);
    diagnoses.saveDrafts(m_state.patientNo, m_state.protocolNo);
    // A visit put back to waiting is examined again once its record is saved.
    AdmissionRepository(db).markExamined(m_state.admissionNo, m_state.FATURALI ? 0 : 1);
}
