/*
 * Runs one simulated workstation as a separate process, each round pushing a new patient through
 * registration, admission, call with a diagnosis, prescription, examination save, a charge, a
 * payment and a chat message, all through the same workflow classes the screens use. The
 * constructor opens the clinic database and builds a ClinicContext around fake desktop pieces and
 * a clock that only moves when round() advances it. run() turns the command line that arguments()
 * builds back into a Workstation and loops rounds. Every stage goes through step(), which reports
 * success or failure as one flushed stdout line. A stage whose result a later stage needs ends the
 * round early when it fails.
 */
#include "Workstation.h"

#include "core/UserSettings.h"
#include "db/DatabaseError.h"
#include "db/PatientRepository.h"
#include "screens/accounts/LedgerWorkflow.h"
#include "screens/chat/ChatSession.h"
#include "screens/clinical/DiagnosisSearchWorkflow.h"
#include "screens/clinical/PrescriptionWorkflow.h"
#include "screens/patients/AdmissionWorkflow.h"
#include "screens/patients/PatientRegistryWorkflow.h"
#include "screens/polyclinic/CallWorkflow.h"
#include "screens/polyclinic/ExaminationForm.h"
#include "screens/polyclinic/ExaminationSaveWorkflow.h"
#include "screens/polyclinic/ExaminationState.h"

#include <QDir>
#include <QRandomGenerator>

#include <cstdio>

// The fixed start time is the same for every process, so stations that run in step produce
// comparable timestamps.
Workstation::Workstation(int station, int generation, const DatabaseLocation &location)
    : m_station(station)
    , m_generation(generation)
    , m_clock(QDateTime(QDate(2026, 3, 10), QTime(9, 0)))
{
    // Each process owns its own Database connection, handed to the context, which owns it from
    // then on.
    auto database = std::make_unique<Database>();
    database->open(location, false);
    m_context = std::make_unique<ClinicContext>(
        std::move(database),
        std::make_unique<UserSettings>(QDir(m_settings.path()).filePath(QStringLiteral("a"))),
        ClinicContext::Desktop{m_prompter, m_choosers, m_shell, m_clock, m_background});
    // Station numbers give distinct workstation ids and settings files, so processes do not share
    // per-workstation state.
    m_context->workstationId = QStringLiteral("istasyon-%1").arg(station);
    // Pairs stations as chat partners: station 1 gets own id "2" and other id "1", station 2 gets
    // the reverse, so odd and even stations talk to each other.
    m_context->chatOwnId = QString::number(station % 2 + 1);
    m_context->chatOtherId = QString::number(2 - station % 2);
}

void Workstation::round(int number)
{
    // Moving the clock on each round keeps later records from sharing a timestamp with earlier
    // ones.
    m_clock.advanceSeconds(7);
    std::optional<Patient> patient;
    step(QStringLiteral("kayit"), [&] {
        PatientRegistryWorkflow registry(*m_context);
        PatientEntry entry;
        // Keeps the national number unique across stations, generations and rounds while
        // generation stays below 1000 and number below 100000: station 3, generation 2, round 5
        // gives 10000000000 + 300000000 + 200000 + 5 = 10300200005.
        entry.patient.TCNo = QString::number(10000000000LL + m_station * 100000000LL +
                                             m_generation * 100000LL + number);
        entry.patient.Adi = QStringLiteral("AYŞE");
        entry.patient.Soyadi = QStringLiteral("İSTASYON %1").arg(m_station);
        entry.patient.DogumTarihi = QDate(1990, 5, 6);
        entry.birthDateChosen = true;
        entry.phoneText = QStringLiteral("05321234567");
        if (!registry.save(entry).saved)
            return false;
        patient = registry.loadedPatient();
        return true;
    });
    // Without a registered patient there is nothing to admit, so the rest of the round is skipped.
    if (!patient)
        return;

    QString protocol;
    step(QStringLiteral("kabul"), [&] {
        AdmissionRequest request;
        request.patientNo = patient->no;
        request.fullName = patient->fullName();
        request.tcNo = patient->TCNo;
        request.fileNumber = QString::number(patient->DosyaNo);
        request.service = QStringLiteral("Poliklinik Muayene");
        request.visitType = QStringLiteral("JİNEKOLOJİK");
        AdmissionWorkflow admission(*m_context, AdmissionWorkflow::Kind::Reception);
        if (admission.admit(request) != AdmissionWorkflow::Outcome::Admitted)
            return false;
        protocol = admission.lastProtocolNumber();
        return true;
    });
    if (protocol.isEmpty())
        return;

    ExaminationState state;
    ExaminationForm form;
    // The admission's row number is looked up by the protocol number just issued, because the call
    // needs the row number and the admission workflow only hands back the protocol.
    const qint64 admissionNo =
        db().scalar(QStringLiteral("SELECT \"no\" FROM \"Randevu\" WHERE \"PROTOKOL_NO\" = ?"),
                    {protocol})
            .toLongLong();
    // The call and the diagnosis form one step, because the prescription and the examination save
    // below both work on the state the call filled in.
    if (!step(QStringLiteral("cagri"), [&] {
            return CallWorkflow(*m_context, state, form).call(admissionNo) ==
                       CallWorkflow::Outcome::Called &&
                   DiagnosisSearchWorkflow(*m_context, state)
                       .attach(QStringLiteral("N76.0"), QStringLiteral("Akut vajinit"));
        }))
        return;
    step(QStringLiteral("recete"), [&] {
        PrescriptionWorkflow prescriptions(*m_context, state);
        std::optional<Prescription> prescription = prescriptions.startNew();
        if (!prescription)
            return false;
        prescriptions.addLine(QStringLiteral("Folik Asit 5 mg Tablet"), *prescription);
        return prescriptions.save(*prescription);
    });
    step(QStringLiteral("muayene"), [&] {
        return ExaminationSaveWorkflow(*m_context, state, form).save() ==
               ExaminationSaveWorkflow::Outcome::Saved;
    });

    // Chosen once, so the charge and the payment land on the same patient, who may belong to any
    // workstation sharing the database.
    const std::optional<Patient> anyone = anyPatient();
    step(QStringLiteral("islem"), [&] {
        return LedgerWorkflow(*m_context, anyone)
            .charge({QStringLiteral("Poliklinik Muayene"), QStringLiteral("1.500,00"),
                     QStringLiteral("250")});
    });
    step(QStringLiteral("odeme"), [&] {
        const QDateTime now = m_clock.now();
        return LedgerWorkflow(*m_context, anyone)
            .pay({QStringLiteral("400,50"), QStringLiteral("NAKİT"), QStringLiteral("taksit"),
                  now.date(), now.time()});
    });
    step(QStringLiteral("mesaj"), [&] {
        ChatSession(*m_context).send(QStringLiteral("Sıradaki hasta %1").arg(protocol));
        return true;
    });
}

QStringList Workstation::arguments(int station, int generation, int rounds,
                                   const DatabaseLocation &location)
{
    // Order matches the indexes run() reads, shifted down by one because the program itself is not
    // included.
    QStringList arguments = {QString::fromLatin1(Flag), QString::number(station),
                             QString::number(generation), QString::number(rounds), location.folder};
    if (location.server)
        arguments << location.server->toString();
    return arguments;
}

int Workstation::run(const QStringList &arguments)
{
    DatabaseLocation location;
    location.folder = arguments.value(5);
    // The server address is optional and comes last; with only six arguments the location stays a
    // folder.
    if (arguments.size() > 6)
        location.server = ServerAddress::parse(arguments.value(6));
    Workstation workstation(arguments.value(2).toInt(), arguments.value(3).toInt(), location);
    const int rounds = arguments.value(4).toInt();
    // A rounds count of 0 never ends the loop, so such a process runs until it is killed and never
    // returns.
    for (int round = 1; rounds == 0 || round <= rounds; ++round)
        workstation.round(round);
    return 0;
}

bool Workstation::step(const QString &name, const std::function<bool()> &work)
{
    // Cleared so a failure reports only the message shown during this step, not one left over from
    // an earlier one.
    m_prompter.last.clear();
    QString failure;
    try {
        if (work()) {
            // A successful "cagri" prints nothing; only its failure shows up in the output.
            if (name != QStringLiteral("cagri"))
                report(name);
            return true;
        }
        failure = m_prompter.last;
    } catch (const DatabaseError &error) {
        failure = error.message();
    }
    report(QStringLiteral("hata ") + name + QStringLiteral(": ") + failure);
    return false;
}

void Workstation::report(const QString &line)
{
    std::fputs(qPrintable(line + u'\n'), stdout);
    // Flushed after every line so a parent reading the pipe sees each step at once, even when this
    // process is killed before it exits.
    std::fflush(stdout);
}

std::optional<Patient> Workstation::anyPatient()
{
    const qint64 last =
        db().scalar(QStringLiteral("SELECT max(\"no\") FROM \"Hastalar\"")).toLongLong();
    // bounded(last) gives 0 to last-1, so from runs from 1 to last; the query below then takes the
    // lowest existing number at or above it, which skips gaps: with numbers 1, 2 and 5, from 3
    // picks 5.
    const qint64 from = QRandomGenerator::global()->bounded(last) + 1;
    const qint64 no = db().scalar(QStringLiteral("SELECT min(\"no\") FROM \"Hastalar\" "
                                                 "WHERE \"no\" >= ?"),
                                  {from})
                          .toLongLong();
    return PatientRepository(db()).findByNo(no);
}
