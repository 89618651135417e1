/*
 * Admits a registered patient into today's queue. admit refuses a patient already waiting today
 * and asks for confirmation when the patient was admitted or is waiting within the last RecentDays
 * days. It then builds an Admission row and writes it in one transaction that checks the queue
 * again, takes the queue position and picks the next protocol number. That number is saved to the
 * PROTOKOL_NO setting and kept for lastProtocolNumber. AlreadyWaiting, BadCounter and
 * DatabaseError are reported through the prompter and turned into an Outcome.
 */
#include "AdmissionWorkflow.h"

#include "core/AgeText.h"
#include "core/Clock.h"
#include "core/Prompter.h"
#include "core/ProtocolNumber.h"
#include "core/UserSettings.h"
#include "db/AdmissionRepository.h"
#include "db/ClinicContext.h"
#include "db/PatientRepository.h"
#include "db/ServiceRepository.h"
#include "db/VisitNumbers.h"

#include <optional>

namespace {

// Both recent-visit questions look back from today.addDays(-RecentDays); on day 15 of a month the
// cutoff is day 5.
constexpr int RecentDays = 10;

// Thrown when the stored protocol counter cannot be read as a number.
struct BadCounter
{
    QString value;
};

// Thrown when the patient already waits in today's queue.
struct AlreadyWaiting
{
};

} // namespace

AdmissionWorkflow::AdmissionWorkflow(ClinicContext &context, Kind kind)
    : m_context(context)
    , m_kind(kind)
{
}

// The match is exact text, so "GEBELİK", an empty string or any unknown text all give 1.
qint64 AdmissionWorkflow::visitTypeCode(const QString &visitType)
{
    if (visitType == QStringLiteral("JİNEKOLOJİK"))
        return 2;
    if (visitType == QLatin1String("DETAYLI USG"))
        return 3;
    return 1;
}

AdmissionWorkflow::Outcome AdmissionWorkflow::admit(const AdmissionRequest &request)
{
    Prompter &prompter = m_context.prompter();
    // The polyclinic refuses an empty service before touching the database. Reception reaches its
    // own empty-service refusal only after the first recent-admission question.
    if (m_kind == Kind::Polyclinic && request.service.isEmpty()) {
        prompter.inform(
            QStringLiteral("MUAYENE İŞLEM ADI BOŞ OLAMAZ. LÜTFEN SEÇİP TEKRAR DENEYİNİZ."));
        return Outcome::Stopped;
    }

    Database &db = m_context.db();
    AdmissionRepository admissions(db);
    const QDateTime now = m_context.clock().now();
    const QDate today = now.date();
    try {
        // The first waiting check runs before any question, so the user is not asked about recent
        // visits for a patient who would be refused anyway.
        if (admissions.waitsOn(today, request.tcNo))
            throw AlreadyWaiting{};
        // The admission goes on only when the user answers Yes; No returns Stopped with nothing
        // written.
        if (admissions.admittedSince(today.addDays(-RecentDays), request.tcNo) &&
            !prompter.ask(QStringLiteral("HASTANIN 10 GÜN İÇİNDE GİRİŞİ VAR\r\n"
                                         "BUNA RAĞMEN KABUL YAPMAK İSTİYOR MUSUNUZ?")))
            return Outcome::Stopped;

        // An unknown patient number does not stop the admission; it only leaves the stored age
        // text empty.
        std::optional<Patient> patient = PatientRepository(db).findByNo(request.patientNo);
        const QString ageText = patient ? AgeText::between(patient->DogumTarihi, today) : QString();

        if (request.service.isEmpty()) {
            prompter.inform(
                QStringLiteral("MUAYENE İŞLEM ADI BOŞ OLMAMALIDIR KONTROL EDİP TEKRAR DENEYİNİZ."));
            return Outcome::Stopped;
        }
        if (admissions.waitsSince(today.addDays(-RecentDays), request.tcNo) &&
            !prompter.ask(QStringLiteral("HASTANIN 10 GÜN İÇİNDE GİRİŞİ VAR OLDUĞUNDAN "
                                         "İŞLEMİNİZİ GERÇEKLEŞTİREMİYORUZ\r\n"
                                         "BUNA RAĞMEN KABUL YAPMAK İSTİYOR MUSUNUZ?")))
            return Outcome::Stopped;

        const std::optional<Service> service = ServiceRepository(db).findByName(request.service);
        // An unknown service name counts as a non-control visit. A control visit gets
        // WaitingControl and KONTROL 1.
        const bool control = service && service->isControlVisit();

        Admission admission;
        admission.AdiSoyadi = request.fullName;
        admission.TCNo = request.tcNo;
        admission.DosyaNo = request.fileNumber;
        admission.islem = request.service;
        admission.Tarih = today;
        admission.Saat = now.time();
        admission.Kayit = now;
        admission.MusteriNo = request.patientNo;
        admission.Sonuc = control ? Admission::WaitingControl : Admission::Waiting;
        admission.KONTROL = control ? 1 : 0;
        // Only the reception dialog stores the complaint; the polyclinic stores an empty note.
        admission.NOT = m_kind == Kind::Reception ? request.complaint : QString();
        admission.Kabul = QStringLiteral("0");
        admission.HastaYasi = ageText;
        admission.FATURALI = 0;
        admission.Gebelik = visitTypeCode(request.visitType);

        // The queue position and the protocol number are taken inside the write, so two
        // workstations admitting at the same moment never share either; the waiting patient is
        // looked for again there, as another workstation may have admitted her since.
        const qint64 protocolNumber = db.transaction([&] {
            // This check is repeated inside the write, and throwing here leaves the lambda before
            // anything is inserted.
            if (admissions.waitsOn(today, request.tcNo))
                throw AlreadyWaiting{};
            std::optional<qint64> counter;
            // The stored counter is consulted only when anyExamination reports true; otherwise
            // numbering starts from ProtocolNumber::First and the highest visit number.
            if (admissions.anyExamination()) {
                const QString stored = m_context.settings().text(SettingKeys::PROTOKOL_NO);
                if (!stored.isEmpty()) {
                    bool isNumber = false;
                    // Text that is not a number aborts the whole admission through BadCounter. A
                    // number that isWellFormed rejects is only ignored.
                    const qint64 value = stored.toLongLong(&isNumber);
                    if (!isNumber)
                        throw BadCounter{stored};
                    // A number of another width is none this clinic issues.
                    if (ProtocolNumber::isWellFormed(stored))
                        counter = value;
                }
            }
            // next is the largest of First, counter + 1 and highest visit number + 1. For example,
            // a counter of 5000 and a highest visit number of 5003 give 5004, unless First is
            // larger.
            qint64 next = ProtocolNumber::First;
            if (counter)
                next = std::max(next, *counter + 1);
            // Past every number a record of a visit carries, so that a new visit never finds
            // records of another under its number.
            if (const std::optional<qint64> highest = VisitNumbers(db).highest())
                next = std::max(next, *highest + 1);
            // The queue position is one past today's count, taken inside the same transaction as
            // the insert.
            admission.sira = admissions.countOn(today) + 1;
            admission.PROTOKOL_NO = QString::number(next);
            admissions.insert(admission);
            return next;
        });
        // The setting is written only after the transaction returns, so a failed insert changes
        // neither it nor lastProtocolNumber.
        m_lastProtocolNumber = QString::number(protocolNumber);
        m_context.settings().setValue(SettingKeys::PROTOKOL_NO, m_lastProtocolNumber);
    } catch (const AlreadyWaiting &) {
        prompter.inform(QStringLiteral("HASTANIN BUGÜN BEKLEYEN RANDEVUSU (KABULÜ) VAR "
                                       "OLDUĞUNDAN İŞLEMİNİZİ GERÇEKLEŞTİREMİYORUZ."));
        // On this refusal the reception dialog closes, while the polyclinic dialog stays open.
        return m_kind == Kind::Reception ? Outcome::StoppedClosing : Outcome::Stopped;
    } catch (const BadCounter &bad) {
        prompter.warn(QStringLiteral("Son verilen protokol numarası ayarı (PROTOKOL_NO) bir sayı "
                                     "değil: \"%1\". Kabul yapılamadı; lütfen ayarı düzeltiniz.")
                          .arg(bad.value));
        return Outcome::Stopped;
    } catch (const DatabaseError &error) {
        prompter.warn(QStringLiteral("Hasta kabulü kaydedilemedi: %1").arg(error.message()));
        return Outcome::Stopped;
    }

    prompter.inform(QStringLiteral("Hasta Kabulu Başarıyla Alındı."));
    return Outcome::Admitted;
}
