/*
 * Keeps the registry dialog's state for one patient: either a new patient with a file number
 * predicted from the next row number, or one loaded by T.C. number. checkEntry validates the form.
 * save writes an insert or an update in one transaction with a duplicate T.C. check, then reloads
 * the saved patient. remove deletes a patient who has no admissions. m_loadedNo, m_loaded and
 * m_fileNumber are the shared state that startNew, lookup and save keep in step.
 */
#include "PatientRegistryWorkflow.h"

#include "core/Clock.h"
#include "core/FileNumber.h"
#include "core/PhoneNumber.h"
#include "core/Prompter.h"
#include "core/TurkishText.h"
#include "db/ClinicContext.h"
#include "db/PatientRepository.h"

namespace {

constexpr int OldestBirthDays = 36500;
constexpr int LastPeriodDays = 1000;

// Names are trimmed and upper-cased with Turkish letter rules, and the T.C. number is only
// trimmed; other fields pass through unchanged.
Patient normalised(Patient patient)
{
    patient.Adi = TurkishText::toUpper(patient.Adi.trimmed());
    patient.Soyadi = TurkishText::toUpper(patient.Soyadi.trimmed());
    patient.AnneAdi = TurkishText::toUpper(patient.AnneAdi.trimmed());
    patient.BabaAdi = TurkishText::toUpper(patient.BabaAdi.trimmed());
    patient.TCNo = patient.TCNo.trimmed();
    return patient;
}

QString duplicateTcText(const Patient &other)
{
    return QStringLiteral("Bu T.C. Kimlik Numarası ile kayıtlı başka bir hasta var: %1 "
                          "(Dosya No: %2).\nAynı kişi ikinci kez kaydedilemez; hastayı "
                          "yüklemek için T.C. Kimlik Numarasını girip Enter tuşuna basınız.")
        .arg(other.fullName())
        .arg(other.DosyaNo);
}

} // namespace

PatientRegistryWorkflow::PatientRegistryWorkflow(ClinicContext &context)
    : m_context(context)
{
    // The workflow starts on a new patient, so constructing it already reads the next row number
    // from the database.
    startNew();
}

void PatientRegistryWorkflow::startNew()
{
    m_loadedNo = 0;
    m_loaded.reset();
    // This file number is only a preview; an insert recomputes it from the row number the database
    // actually gives.
    m_fileNumber = FileNumber::forPatient(PatientRepository(m_context.db()).nextNo());
}

std::optional<Patient> PatientRegistryWorkflow::lookup(const QString &tcNo)
{
    // Blank input, or a number with no match, returns empty and leaves the current state
    // untouched.
    if (tcNo.trimmed().isEmpty())
        return std::nullopt;
    std::optional<Patient> patient = PatientRepository(m_context.db()).findByTc(tcNo.trimmed());
    if (!patient)
        return std::nullopt;
    const QDate today = m_context.clock().today();
    // A last-period date older than LastPeriodDays before today is cleared in the returned copy
    // only; the stored row is not changed here.
    if (patient->GebelikTarihi.isValid() && patient->GebelikTarihi < today.addDays(-LastPeriodDays))
        patient->GebelikTarihi = QDate();
    m_loadedNo = patient->no;
    m_fileNumber = patient->DosyaNo;
    m_loaded = patient;
    return patient;
}

std::optional<QString> PatientRegistryWorkflow::checkEntry(const PatientEntry &entry,
                                                           Focus &focus) const
{
    const Patient &patient = entry.patient;
    // focus is None for every refusal except the phone one, so the caller can put the cursor in
    // the phone box.
    focus = Focus::None;
    if (patient.TCNo.trimmed().isEmpty())
        return QStringLiteral("T.C Kimlik Numarası ya da Pasaport Numarası Boş olamaz.");
    if (patient.Adi.trimmed().isEmpty())
        return QStringLiteral("Hasta Adı Boş olamaz.");
    if (patient.Soyadi.trimmed().isEmpty())
        return QStringLiteral("Hasta Soyadı Boş olamaz.");
    const std::pair<QString, QString> names[] = {{patient.Adi, QStringLiteral("Hasta Adı")},
                                                 {patient.Soyadi, QStringLiteral("Hasta Soyadı")}};
    for (const auto &[name, label] : names)
        if (name.trimmed().size() > NameLimit)
            return QStringLiteral("%1 en fazla %2 karakter olabilir.").arg(label).arg(NameLimit);

    focus = Focus::Phone;
    if (const std::optional<QString> refusal = PhoneNumber::patientRefusal(entry.phoneText))
        return refusal;

    focus = Focus::None;
    const QDate today = m_context.clock().today();
    // A date not chosen, invalid, or earlier than OldestBirthDays before today all give the same
    // "empty" message.
    if (patient.DogumTarihi < today.addDays(-OldestBirthDays) || !entry.birthDateChosen ||
        !patient.DogumTarihi.isValid())
        return QStringLiteral("Hasta Doğum Tarihi Boş olamaz.");
    if (patient.DogumTarihi > today)
        return QStringLiteral("Hasta Doğum Tarihi bugünden sonra olamaz.");
    // The length is checked after trimming: 10 characters are refused, while 11 or more pass.
    if (patient.TCNo.trimmed().size() < 11)
        return QStringLiteral("T.C Kimlik Numarası en az 11 basamaklı olmak zorundadır.");
    return std::nullopt;
}

std::optional<Patient> PatientRegistryWorkflow::otherPatientWithTc(const QString &tcNo,
                                                                   qint64 ownNo) const
{
    std::optional<Patient> other = PatientRepository(m_context.db()).findByTc(tcNo);
    // A match on the patient's own row is not a duplicate. For a new patient ownNo is 0, so any
    // existing match counts.
    if (other && other->no == ownNo)
        return std::nullopt;
    return other;
}

PatientRegistryWorkflow::SaveResult PatientRegistryWorkflow::save(const PatientEntry &entry)
{
    Prompter &prompter = m_context.prompter();
    SaveResult result;
    // After a refusal, result.focus tells the caller where to put the cursor, and saved stays
    // false.
    if (const std::optional<QString> refusal = checkEntry(entry, result.focus)) {
        prompter.inform(*refusal);
        return result;
    }
    result.focus = Focus::None;

    Patient patient = normalised(entry.patient);
    // checkEntry has already accepted phoneText through patientRefusal before it is normalised
    // here.
    patient.Telefon = *PhoneNumber::normalized(entry.phoneText, PhoneNumber::Kind::Mobile);
    PatientRepository patients(m_context.db());
    // Whether this is an update depends only on a patient having been loaded by lookup, not on the
    // form's contents.
    const bool updating = isPatientLoaded();
    try {
        // The duplicate check and the write are one transaction, so two workstations cannot
        // both register the same T.C. number.
        const std::optional<Patient> duplicate = m_context.db().transaction([&] {
            std::optional<Patient> other = otherPatientWithTc(patient.TCNo, m_loadedNo);
            // Returning the duplicate leaves the lambda before either write.
            if (other)
                return other;
            if (updating) {
                patient.no = m_loadedNo;
                patient.DosyaNo = m_fileNumber;
                patients.updateWithIdentity(patient);
            } else {
                patient.Kayit = m_context.clock().now();
                // The row is inserted first; its number then yields the file number, which is
                // written in the same transaction.
                patient.no = patients.insert(patient);
                // The file number follows the row number the database actually gave.
                patient.DosyaNo = FileNumber::forPatient(patient.no);
                patients.setFileNumber(patient.no, patient.DosyaNo);
            }
            return other;
        });
        if (duplicate) {
            prompter.warn(duplicateTcText(*duplicate));
            return result;
        }
    } catch (const DatabaseError &error) {
        prompter.warn(QStringLiteral("Hasta kaydedilemedi: %1").arg(error.message()));
        return result;
    }

    prompter.inform(updating ? QStringLiteral("Hasta Başarılı bir şekilde Güncellendi.")
                             : QStringLiteral("Hasta Başarılı bir şekilde kayıt edildi."));
    // Reloading by T.C. number points the loaded state at the saved row, so the next save of a new
    // patient updates rather than inserts.
    lookup(patient.TCNo);
    result.saved = true;
    return result;
}

bool PatientRegistryWorkflow::remove(qint64 patientNo)
{
    Prompter &prompter = m_context.prompter();
    PatientRepository patients(m_context.db());
    try {
        // A patient with admissions is refused before the user is asked to confirm.
        if (patients.hasAdmissions(patientNo)) {
            prompter.inform(QStringLiteral(
                "Seçili Hastanın, Kabulü mevcut olduğundan silmenize izin verilememiştir."));
            return false;
        }
        if (!prompter.ask(QStringLiteral("Hastayı Silmek İstediğinizden Emin misiniz ?")))
            return false;
        patients.remove(patientNo);
    } catch (const DatabaseError &error) {
        prompter.warn(QStringLiteral("Hasta silinemedi: %1").arg(error.message()));
        return false;
    }
    // If the removed patient was the loaded one, the state resets to a new patient so a later save
    // does not update a deleted row.
    if (patientNo == m_loadedNo)
        startNew();
    return true;
}
