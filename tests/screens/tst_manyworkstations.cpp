#include "AnsweringPrompter.h"
#include "ClinicFixture.h"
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

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QRandomGenerator>
#include <QTest>

#include <cstdio>
#include <functional>
#include <memory>

// Several workstations on one clinic database, each a program of its own doing a clinic's day
// through the workflows the screens use, at the same time; then the rules a busy clinic must
// keep are read from the database. The second run kills a workstation at random moments and
// starts it again, as a power cut or a killed program would. KORVELA_HARNESS=long makes both
// runs long and prints their figures.

namespace {

const char *workstationFlag = "--is-istasyonu";

// The steps of a round, as the workstation reports each one stored.
const QStringList Steps = {QStringLiteral("kayit"),  QStringLiteral("kabul"),
                           QStringLiteral("recete"), QStringLiteral("muayene"),
                           QStringLiteral("islem"),  QStringLiteral("odeme"),
                           QStringLiteral("mesaj")};

bool longRun()
{
    return qgetenv("KORVELA_HARNESS") == "long";
}

// One workstation: its own settings folder, the clinic's database, a clock that moves on.
class Workstation
{
public:
    Workstation(int station, int generation, const DatabaseLocation &location)
        : m_station(station)
        , m_generation(generation)
        , m_clock(QDateTime(QDate(2026, 3, 10), QTime(9, 0)))
    {
        auto database = std::make_unique<Database>();
        database->open(location, false);
        m_context = std::make_unique<ClinicContext>(
            std::move(database),
            std::make_unique<UserSettings>(QDir(m_settings.path()).filePath(QStringLiteral("a"))),
            ClinicContext::Desktop{m_prompter, m_choosers, m_shell, m_clock, m_background});
        m_context->workstationId = QStringLiteral("istasyon-%1").arg(station);
        m_context->chatOwnId = QString::number(station % 2 + 1);
        m_context->chatOtherId = QString::number(2 - station % 2);
    }

    // One round: a new patient through the whole visit, and a charge and a payment on a
    // patient any workstation registered.
    void round(int number)
    {
        m_clock.advanceSeconds(7);
        std::optional<Patient> patient;
        step(QStringLiteral("kayit"), [&] {
            PatientRegistryWorkflow registry(*m_context);
            PatientEntry entry;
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
        const qint64 admissionNo =
            db().scalar(QStringLiteral("SELECT \"no\" FROM \"Randevu\" WHERE \"PROTOKOL_NO\" = ?"),
                        {protocol})
                .toLongLong();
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
            prescriptions.addLine(QStringLiteral("Folik Asit 5 mg Tablet"));
            return prescriptions.save(*prescription);
        });
        step(QStringLiteral("muayene"), [&] {
            return ExaminationSaveWorkflow(*m_context, state, form).save() ==
                   ExaminationSaveWorkflow::Outcome::Saved;
        });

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

private:
    Database &db() { return m_context->db(); }

    // Runs one step and reports it: its name when stored, "hata NAME: why" when not.
    bool step(const QString &name, const std::function<bool()> &work)
    {
        m_prompter.last.clear();
        QString failure;
        try {
            if (work()) {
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

    static void report(const QString &line)
    {
        std::fputs(qPrintable(line + u'\n'), stdout);
        std::fflush(stdout);
    }

    std::optional<Patient> anyPatient()
    {
        const qint64 last =
            db().scalar(QStringLiteral("SELECT max(\"no\") FROM \"Hastalar\"")).toLongLong();
        const qint64 from = QRandomGenerator::global()->bounded(last) + 1;
        const qint64 no = db().scalar(QStringLiteral("SELECT min(\"no\") FROM \"Hastalar\" "
                                                     "WHERE \"no\" >= ?"),
                                      {from})
                              .toLongLong();
        return PatientRepository(db()).findByNo(no);
    }

    int m_station;
    int m_generation;
    QTemporaryDir m_settings;
    AnsweringPrompter m_prompter;
    ScriptedChoosers m_choosers;
    RecordingShell m_shell;
    FixedClock m_clock;
    InlineWork m_background;
    std::unique_ptr<ClinicContext> m_context;
};

// The workstation program: station generation rounds folder [server].
int runWorkstation(const QStringList &arguments)
{
    DatabaseLocation location;
    location.folder = arguments.value(5);
    if (arguments.size() > 6)
        location.server = ServerAddress::parse(arguments.value(6));
    Workstation workstation(arguments.value(2).toInt(), arguments.value(3).toInt(), location);
    const int rounds = arguments.value(4).toInt();
    for (int round = 1; rounds == 0 || round <= rounds; ++round)
        workstation.round(round);
    return 0;
}

// How many rows each step writes, counted the way the step writes them.
QMap<QString, int> storedRows(const Database &db)
{
    const QMap<QString, QString> counts = {
        {QStringLiteral("kayit"), QStringLiteral("SELECT count(*) FROM \"Hastalar\"")},
        {QStringLiteral("kabul"), QStringLiteral("SELECT count(*) FROM \"Randevu\"")},
        {QStringLiteral("recete"), QStringLiteral("SELECT count(*) FROM \"ANA_Receteler\"")},
        {QStringLiteral("muayene"), QStringLiteral("SELECT count(*) FROM \"MUAYENE_TAKIP\"")},
        {QStringLiteral("islem"),
         QStringLiteral("SELECT count(*) FROM \"ODEME_CIZELGESI\" WHERE \"ISLEM_ADI\" <> ''")},
        {QStringLiteral("odeme"), QStringLiteral("SELECT count(*) FROM \"ODEME_CIZELGESI\" WHERE "
                                                 "\"ODEME_TURU\" = 'NAKİT'")},
        {QStringLiteral("mesaj"), QStringLiteral("SELECT count(*) FROM \"CHAT\"")}};
    QMap<QString, int> rows;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        rows[it.key()] = db.scalar(it.value()).toInt();
    return rows;
}

// The rules a busy clinic keeps: each query counts the rows breaking one.
const QList<std::pair<const char *, const char *>> Rules = {
    {"protocol number given twice",
     "SELECT count(*) FROM (SELECT \"PROTOKOL_NO\" FROM \"Randevu\" GROUP BY \"PROTOKOL_NO\" "
     "HAVING count(*) > 1) AS twice"},
    {"examination recorded twice",
     "SELECT count(*) FROM (SELECT \"PROTOKOL_NO\" FROM \"MUAYENE_TAKIP\" GROUP BY "
     "\"PROTOKOL_NO\" HAVING count(*) > 1) AS twice"},
    {"file number given twice",
     "SELECT count(*) FROM (SELECT \"DosyaNo\" FROM \"Hastalar\" GROUP BY \"DosyaNo\" "
     "HAVING count(*) > 1) AS twice"},
    {"prescription number given twice",
     "SELECT count(*) FROM (SELECT \"ReceteKodu\" FROM \"ANA_Receteler\" GROUP BY "
     "\"ReceteKodu\" HAVING count(*) > 1) AS twice"},
    {"queue position given twice in a day",
     "SELECT count(*) FROM (SELECT \"Tarih\", \"sira\" FROM \"Randevu\" GROUP BY \"Tarih\", "
     "\"sira\" HAVING count(*) > 1) AS twice"},
    {"examination without a diagnosis",
     "SELECT count(*) FROM \"MUAYENE_TAKIP\" m WHERE NOT EXISTS (SELECT 1 FROM \"ICD_MUAYENE\" "
     "i WHERE i.\"PROTOKOL_NO\" = m.\"PROTOKOL_NO\")"},
    {"examination whose admission is not done",
     "SELECT count(*) FROM \"MUAYENE_TAKIP\" m WHERE NOT EXISTS (SELECT 1 FROM \"Randevu\" r "
     "WHERE r.\"PROTOKOL_NO\" = m.\"PROTOKOL_NO\" AND r.\"Kabul\" = '1')"},
    {"diagnosis of another patient's examination",
     "SELECT count(*) FROM \"ICD_MUAYENE\" i JOIN \"MUAYENE_TAKIP\" m ON m.\"PROTOKOL_NO\" = "
     "i.\"PROTOKOL_NO\" WHERE i.\"Hasta_No\" <> m.\"HASTA_NO\""},
    {"prescription of another patient's visit",
     "SELECT count(*) FROM \"ANA_Receteler\" p JOIN \"Randevu\" r ON r.\"PROTOKOL_NO\" = "
     "p.\"PROTOKOL_NO\" WHERE p.\"MusteriNo\" <> CAST(r.\"MusteriNo\" AS VARCHAR(255))"},
    {"prescription without drug lines",
     "SELECT count(*) FROM \"ANA_Receteler\" p WHERE NOT EXISTS (SELECT 1 FROM \"Receteler\" l "
     "WHERE l.\"ReceteKodu\" = p.\"ReceteKodu\")"},
    {"balance other than charges less payments",
     "SELECT count(*) FROM \"Hastalar\" h WHERE coalesce(h.\"BEKLEYENODEME\", 0) <> (SELECT "
     "coalesce(sum(CASE WHEN o.\"ISLEM_ADI\" <> '' THEN o.\"TUTAR\" ELSE -coalesce(o.\"TUTAR\", "
     "0) END), 0) FROM \"ODEME_CIZELGESI\" o WHERE o.\"HASTA_NO\" = h.\"no\")"},
    {"day's totals other than its rows",
     "SELECT count(*) FROM \"GUNLUK_OZET\" o WHERE o.\"KABUL\" <> (SELECT count(*) FROM "
     "\"Randevu\" r WHERE coalesce(r.\"Tarih\", '') = o.\"TARIH\") OR o.\"KABUL_BITEN\" <> "
     "(SELECT count(*) FROM \"Randevu\" r WHERE coalesce(r.\"Tarih\", '') = o.\"TARIH\" AND "
     "r.\"Kabul\" = '1') OR o.\"MUAYENE\" <> (SELECT count(*) FROM \"MUAYENE_TAKIP\" m WHERE "
     "coalesce(m.\"TARIH\", '') = o.\"TARIH\") OR o.\"FATURA_TUTARI\" <> (SELECT "
     "coalesce(sum(m.\"FATURA_FIYATI\"), 0) FROM \"MUAYENE_TAKIP\" m WHERE coalesce(m.\"TARIH\", "
     "'') = o.\"TARIH\") OR o.\"RECETE\" <> (SELECT count(*) FROM \"ANA_Receteler\" p WHERE "
     "coalesce(p.\"Tarih\", '') = o.\"TARIH\")"}};

// The rules broken in the clinic's database, each with how many rows break it.
QStringList brokenRules(const Database &db)
{
    QStringList broken;
    for (const auto &[rule, sql] : Rules) {
        const int rows = db.scalar(QString::fromLatin1(sql)).toInt();
        if (rows != 0)
            broken << QStringLiteral("%1: %2").arg(QString::fromLatin1(rule)).arg(rows);
    }
    const QString damage = db.quickCheck();
    if (!damage.isEmpty())
        broken << damage;
    return broken;
}

// The workstations as processes of this program on one clinic, and what they reported.
class Workstations
{
public:
    // Starts stations workstations, each for rounds rounds (0: until killed).
    Workstations(Database &clinic, int stations, int rounds)
        : m_clinic(clinic)
        , m_rounds(rounds)
        , m_before(storedRows(clinic))
    {
        m_timer.start();
        for (int station = 0; station < stations; ++station)
            start(station);
    }
    ~Workstations()
    {
        for (const auto &process : m_processes)
            if (process->state() != QProcess::NotRunning) {
                process->kill();
                process->waitForFinished();
            }
    }

    int count() const { return int(m_processes.size()); }

    // Kills station at once, as a power cut would, and takes what it reported before.
    void kill(int station)
    {
        QProcess &process = *m_processes[station];
        process.kill();
        process.waitForFinished();
        read(process);
        ++kills;
    }
    // Kills station and starts it again.
    void restart(int station)
    {
        kill(station);
        start(station);
    }

    // Waits for every station to end its rounds; true when all ended well in time.
    bool finish(int timeoutMs)
    {
        bool allWell = true;
        for (const auto &process : m_processes) {
            const int left = int(qMax<qint64>(1000, timeoutMs - m_timer.elapsed()));
            allWell = process->waitForFinished(left) &&
                      process->exitStatus() == QProcess::NormalExit && process->exitCode() == 0 &&
                      allWell;
            read(*process);
        }
        return allWell;
    }

    // The rows each step wrote since the stations started.
    QMap<QString, int> newRows() const
    {
        QMap<QString, int> rows = storedRows(m_clinic);
        for (auto it = rows.begin(); it != rows.end(); ++it)
            it.value() -= m_before.value(it.key());
        return rows;
    }

    // What the stations stored and how long it took, for the log.
    QString figures() const
    {
        QStringList parts;
        for (const QString &step : Steps)
            parts << QStringLiteral("%1 %2").arg(step).arg(stored.value(step));
        return QStringLiteral("%1 workstations, %2 kills, %3 refusals: %4 in %5 s")
            .arg(count())
            .arg(kills)
            .arg(failures.size())
            .arg(parts.join(QStringLiteral(", ")))
            .arg(m_timer.elapsed() / 1000.0);
    }

    QMap<QString, int> stored;
    QStringList failures;
    int kills = 0;

private:
    void start(int station)
    {
        if (station >= count())
            m_processes.resize(station + 1);
        auto process = std::make_unique<QProcess>();
        QProcess *raw = process.get();
        QObject::connect(raw, &QProcess::readyReadStandardOutput, raw, [this, raw] { read(*raw); });
        process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        const DatabaseLocation &location = m_clinic.location();
        QStringList arguments = {QString::fromLatin1(workstationFlag), QString::number(station),
                                 QString::number(m_generation++), QString::number(m_rounds),
                                 location.folder};
        if (location.server)
            arguments << location.server->toString();
        process->start(QCoreApplication::applicationFilePath(), arguments);
        m_processes[station] = std::move(process);
    }

    void read(QProcess &process)
    {
        while (process.canReadLine()) {
            const QString line = QString::fromUtf8(process.readLine()).trimmed();
            if (line.startsWith(QStringLiteral("hata ")))
                failures << line;
            else
                ++stored[line];
        }
    }

    Database &m_clinic;
    int m_rounds;
    QMap<QString, int> m_before;
    QElapsedTimer m_timer;
    std::vector<std::unique_ptr<QProcess>> m_processes;
    int m_generation = 0;
};

} // namespace

class TestManyWorkstations : public QObject
{
    Q_OBJECT

private slots:
    void busyDayKeepsTheRules()
    {
        const int rounds = longRun() ? 300 : 25;
        ClinicFixture clinic;
        Workstations workstations(clinic.db(), longRun() ? 4 : 3, rounds);
        QVERIFY(workstations.finish(longRun() ? 1800000 : 240000));
        QVERIFY2(workstations.failures.isEmpty(),
                 qPrintable(workstations.failures.mid(0, 5).join(u'\n')));

        // Every step each workstation was told was stored is in the database, and no more.
        const QMap<QString, int> rows = workstations.newRows();
        for (const QString &step : Steps) {
            QCOMPARE(workstations.stored.value(step), workstations.count() * rounds);
            QCOMPARE(rows.value(step), workstations.count() * rounds);
        }
        const QStringList broken = brokenRules(clinic.db());
        QVERIFY2(broken.isEmpty(), qPrintable(broken.join(u'\n')));
        qInfo("%s", qPrintable(workstations.figures()));
    }

    void killedWorkstationsKeepTheRules()
    {
        ClinicFixture clinic;
        Workstations workstations(clinic.db(), 3, 0);
        QRandomGenerator *random = QRandomGenerator::global();
        for (int kill = longRun() ? 150 : 20; kill > 0; --kill) {
            QTest::qWait(100 + random->bounded(400));
            workstations.restart(random->bounded(workstations.count()));
        }
        QTest::qWait(300);
        for (int station = 0; station < workstations.count(); ++station)
            workstations.kill(station);

        // A step stored and killed before it could say so is in the database; a step it said
        // was stored is never lost.
        const QMap<QString, int> rows = workstations.newRows();
        for (const QString &step : Steps) {
            const int reported = workstations.stored.value(step);
            QVERIFY2(rows.value(step) >= reported &&
                         rows.value(step) <= reported + workstations.kills,
                     qPrintable(QStringLiteral("%1: %2 rows, %3 reported, %4 kills")
                                    .arg(step)
                                    .arg(rows.value(step))
                                    .arg(reported)
                                    .arg(workstations.kills)));
        }
        QVERIFY(workstations.stored.value(QStringLiteral("muayene")) > 0);
        const QStringList broken = brokenRules(clinic.db());
        QVERIFY2(broken.isEmpty(), qPrintable(broken.join(u'\n')));
        qInfo("%s", qPrintable(workstations.figures()));
    }
};

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    if (argc == 6 || argc == 7) {
        if (qstrcmp(argv[1], workstationFlag) == 0)
            return runWorkstation(QCoreApplication::arguments());
    }
    TestManyWorkstations test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_manyworkstations.moc"
