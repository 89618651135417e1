/*
 * Drives AdmissionWorkflow against a ClinicFixture database and checks three things: what each
 * admission writes to Randevu, which protocol number it takes, and what the scripted prompter
 * showed or asked. The helpers seed patients, earlier admissions and rows holding protocol
 * numbers, and issuedNumbers reads back only the numbers that admissions wrote. Each test builds
 * its own fixture and queues any answers before admit() runs. Desk stands in for a second
 * workstation on the same database file. The tests use it where two admissions race for the next
 * number or queue position.
 */
#include "ClinicFixture.h"
#include "ClinicRecords.h"
#include "core/DateText.h"
#include "core/UserSettings.h"
#include "db/PatientRepository.h"
#include "screens/patients/AdmissionWorkflow.h"

#include <QSet>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTest>

#include <thread>

namespace {

using Kind = AdmissionWorkflow::Kind;
using Outcome = AdmissionWorkflow::Outcome;

// Inserts a patient and fills every request field, so a test changes only the field it probes.
// Every patient gets file number 1000000001, so only the 11-character tc tells patients apart.
AdmissionRequest registerPatient(ClinicContext &context, const QString &tc,
                                 const QDate &birth = QDate(1990, 1, 1))
{
    Patient patient = ClinicRecords::registered(QStringLiteral("AYŞE"), tc, birth);
    patient.DosyaNo = 1000000001;
    AdmissionRequest request;
    request.patientNo = ClinicRecords::patient(context.db(), patient);
    request.fullName = patient.fullName();
    request.tcNo = tc;
    request.fileNumber = QString::number(patient.DosyaNo);
    request.service = QStringLiteral("Poliklinik Muayene");
    request.visitType = QStringLiteral("JİNEKOLOJİK");
    request.complaint = QStringLiteral("KASIK AĞRISI");
    return request;
}

// Seeds an earlier Randevu row with only tc, day and status. It has no protocol number, so
// issuedNumbers skips it. It still counts for the waiting-today check, the 10-day questions and
// the queue position.
void addPastAdmission(Database &db, const QString &tc, const QDate &day, const QString &status)
{
    db.insert(QStringLiteral("Randevu"), {{QStringLiteral("TCNo"), tc},
                                          {QStringLiteral("Tarih"), DateText::toSqlDate(day)},
                                          {QStringLiteral("Sonuc"), status}});
}

void addExamination(Database &db, const QString &protocolNumber)
{
    db.insert(QStringLiteral("MUAYENE_TAKIP"), {{QStringLiteral("PROTOKOL_NO"), protocolNumber}});
}

// A record of a visit: "TABLE:number", or an examination's number.
void addRecord(Database &db, const QString &record)
{
    // Only the first colon splits the text. "Receteler:9ABCDEFGHI" writes PROTOKOL_NO "9ABCDEFGHI"
    // into Receteler, while "7000000499" goes to MUAYENE_TAKIP.
    const qsizetype colon = record.indexOf(u':');
    if (colon < 0)
        return addExamination(db, record);
    db.insert(record.left(colon), {{QStringLiteral("PROTOKOL_NO"), record.mid(colon + 1)}});
}

// Returns numbered Randevu rows in insertion order. Rows seeded without a number are left out, so
// the list holds exactly what the admissions issued.
QStringList issuedNumbers(Database &db)
{
    QStringList numbers;
    QSqlQuery query = db.exec(QStringLiteral("SELECT PROTOKOL_NO FROM Randevu WHERE "
                                             "PROTOKOL_NO IS NOT NULL ORDER BY no"));
    while (query.next())
        numbers << query.value(0).toString();
    return numbers;
}

// Another workstation on the same clinic: its own connection, per-user settings, message boxes
// and clock. Made on the thread that uses it.
struct Desk
{
    // The clock starts at the fixture clock's time, so both desks look at the same day's rows.
    // Each index gets its own settings file and therefore its own stored counter, which leaves the
    // database as the only thing keeping numbers apart.
    Desk(ClinicFixture &clinic, int index)
        : clock(clinic.clock.now())
        , context(clinic.openSecondConnection(),
                  std::make_unique<UserSettings>(clinic.folder() +
                                                 QStringLiteral("/istasyon%1").arg(index)),
                  {prompter, dialogs, shell, clock, background})
    {
    }

    // Members are built in declaration order. These five must come before context, which is handed
    // references to them.
    ScriptedPrompter prompter;
    ScriptedChoosers dialogs;
    RecordingShell shell;
    FixedClock clock;
    InlineWork background;
    ClinicContext context;
};

// Shown when the patient already has a Bekliyor row dated today.
const QString alreadyWaiting = QStringLiteral("HASTANIN BUGÜN BEKLEYEN RANDEVUSU (KABULÜ) VAR "
                                              "OLDUĞUNDAN İŞLEMİNİZİ GERÇEKLEŞTİREMİYORUZ.");

} // namespace

class TestAdmission : public QObject
{
    Q_OBJECT

private slots:
    // A birth date 10000 days before the fixture's today gives an age of 27 years, 4 months and
    // some days. The age text keeps only years and months and ends in a space. The first number
    // issued is 7000000001, and it is also stored in the user's settings as the counter.
    void writesEveryColumn()
    {
        ClinicFixture clinic;
        AdmissionRequest request =
            registerPatient(clinic.context(), "12345678901", clinic.clock.today().addDays(-10000));
        AdmissionWorkflow admission(clinic.context(), Kind::Reception);
        QCOMPARE(admission.admit(request), Outcome::Admitted);
        QCOMPARE(clinic.prompter.texts(),
                 QStringList{QStringLiteral("Hasta Kabulu Başarıyla Alındı.")});

        QSqlQuery row = clinic.db().exec(QStringLiteral("SELECT * FROM Randevu"));
        QVERIFY(row.next());
        const QSqlRecord r = row.record();
        // The queue position is 1 because no other row carries today's date.
        QCOMPARE(r.value("sira").toInt(), 1);
        QCOMPARE(r.value("AdiSoyadi").toString(), QStringLiteral("AYŞE YILMAZ"));
        QCOMPARE(r.value("TCNo").toString(), QStringLiteral("12345678901"));
        QCOMPARE(r.value("DosyaNo").toString(), QStringLiteral("1000000001"));
        QCOMPARE(r.value("islem").toString(), QStringLiteral("Poliklinik Muayene"));
        QCOMPARE(r.value("Tarih").toString(), QStringLiteral("2026-03-10"));
        QCOMPARE(r.value("Saat").toString(), QStringLiteral("10:00:00"));
        QCOMPARE(r.value("Kayit").toString(), QStringLiteral("2026-03-10T10:00:00"));
        QCOMPARE(r.value("MusteriNo").toLongLong(), request.patientNo);
        QCOMPARE(r.value("Sonuc").toString(), QStringLiteral("Bekliyor"));
        QCOMPARE(r.value("KONTROL").toInt(), 0);
        QCOMPARE(r.value("NOT").toString(), QStringLiteral("KASIK AĞRISI"));
        QCOMPARE(r.value("Kabul").toString(), QStringLiteral("0"));
        QCOMPARE(r.value("HastaYasi").toString(), QStringLiteral("27 Yıl 4 Ay "));
        QCOMPARE(r.value("FATURALI").toInt(), 0);
        QCOMPARE(r.value("PROTOKOL_NO").toString(), QStringLiteral("7000000001"));
        QCOMPARE(r.value("Gebelik").toInt(), 2);
        QCOMPARE(clinic.settings().text(SettingKeys::PROTOKOL_NO), QStringLiteral("7000000001"));
    }

    // A polyclinic admission drops the complaint even though the request carries one. The
    // Poliklinik Kontrol service waits as Kontrol with KONTROL 1, against Bekliyor and 0 in
    // writesEveryColumn.
    void polyclinicAdmissionHasNoComplaintAndControlServiceWaitsAsKontrol()
    {
        ClinicFixture clinic;
        AdmissionRequest request = registerPatient(clinic.context(), "12345678901");
        request.service = QStringLiteral("Poliklinik Kontrol");
        request.visitType.clear();
        QCOMPARE(AdmissionWorkflow(clinic.context(), Kind::Polyclinic).admit(request),
                 Outcome::Admitted);
        QSqlQuery row = clinic.db().exec(
            QStringLiteral("SELECT Sonuc, KONTROL, \"NOT\", Gebelik FROM Randevu"));
        QVERIFY(row.next());
        QCOMPARE(row.value(0).toString(), QStringLiteral("Kontrol"));
        QCOMPARE(row.value(1).toInt(), 1);
        QCOMPARE(row.value(2).toString(), QString());
        QCOMPARE(row.value(3).toInt(), 1);
    }

    // Each row gives a stored counter (empty means none), seeds records through addRecord and
    // names the expected number. The result is one past the highest of the counter and the
    // clinic-width numbers found. For example, 7000000500 with record 7000000499 gives 7000000501.
    // With no records seeded, the result is 7000000001 whatever is stored.
    void protocolNumbers_data()
    {
        QTest::addColumn<QString>("setting");
        QTest::addColumn<QStringList>("records"); // see addRecord()
        QTest::addColumn<QString>("expected");
        QTest::newRow("first ever, whatever is stored")
            << "7000000500" << QStringList{} << "7000000001";
        QTest::newRow("n -> n + 1") << "7000000500" << QStringList{"7000000499"} << "7000000501";
        QTest::newRow("no setting yet") << "" << QStringList{"7000000009"} << "7000000010";
        QTest::newRow("setting behind the records")
            << "7000000003" << QStringList{"7000000020"} << "7000000021";
        // Numbers of another width are none the clinic issues: they neither lead the count
        // away from the clinic's numbers nor stop it.
        QTest::newRow("odd stored numbers are skipped")
            << "" << QStringList{"70000000052", "ABC", "", "700000009"} << "7000000001";
        // 7000000A21 has the clinic's width but contains a letter, and 9ABCDEFGHI in Receteler is
        // passed over too. That leaves 7000000020 as the highest, so the result is 7000000021.
        QTest::newRow("letters in the clinic's width")
            << "" << QStringList{"7000000020", "7000000A21", "Receteler:9ABCDEFGHI"}
            << "7000000021";
        // An 11-digit stored counter is ignored just like an 11-digit record. A clinic-width
        // counter containing a letter, by contrast, stops the admission (see
        // aCounterThatIsNotANumberStopsBeforeAnyWrite).
        QTest::newRow("a setting of another width")
            << "70000000053" << QStringList{"7000000020"} << "7000000021";
        // A number written with leading zeros is the number it writes.
        QTest::newRow("leading zeros below the highest")
            << "" << QStringList{"7000000023", "07000000022"} << "7000000024";
        // 007000000030 reads as 7000000030, which beats 7000000023, so the result is 7000000031.
        QTest::newRow("leading zeros above the highest")
            << "" << QStringList{"7000000023", "ICD_MUAYENE:007000000030"} << "7000000031";
        // What stays of a visit whose examination and admission were deleted keeps its number.
        for (const char *table : {"DETAYLI_USG", "EPIKRIZ", "MuayeneResimleri", "Receteler"})
            QTest::addRow("left in %s", table)
                << "" << QStringList{"7000000020", QStringLiteral("%1:7000000021").arg(table)}
                << "7000000022";
    }
    // The setting is written only when the row gives one, so the no-setting row leaves the key
    // absent. The issued number must then match in three places: lastProtocolNumber(), the one
    // numbered Randevu row and the stored counter.
    void protocolNumbers()
    {
        QFETCH(QString, setting);
        QFETCH(QStringList, records);
        QFETCH(QString, expected);
        ClinicFixture clinic;
        if (!setting.isEmpty())
            clinic.settings().setValue(SettingKeys::PROTOKOL_NO, setting);
        for (const QString &record : records)
            addRecord(clinic.db(), record);
        AdmissionWorkflow admission(clinic.context(), Kind::Reception);
        QCOMPARE(admission.admit(registerPatient(clinic.context(), "12345678901")),
                 Outcome::Admitted);
        QCOMPARE(admission.lastProtocolNumber(), expected);
        QCOMPARE(issuedNumbers(clinic.db()), QStringList{expected});
        QCOMPARE(clinic.settings().text(SettingKeys::PROTOKOL_NO), expected);
    }

    // With no examination rows to count from, the second admission must still move past the first
    // admission's 7000000001.
    void twoAdmissionsBeforeAnyExaminationDiffer()
    {
        ClinicFixture clinic;
        AdmissionWorkflow admission(clinic.context(), Kind::Reception);
        QCOMPARE(admission.admit(registerPatient(clinic.context(), "11111111111")),
                 Outcome::Admitted);
        QCOMPARE(admission.admit(registerPatient(clinic.context(), "22222222222")),
                 Outcome::Admitted);
        QCOMPARE(issuedNumbers(clinic.db()),
                 (QStringList{QStringLiteral("7000000001"), QStringLiteral("7000000002")}));
    }

    // The letter O sits among the digits, so the counter has the clinic's width but is not a
    // number. The admission stops and quotes the stored text. It writes no number and leaves the
    // counter unchanged.
    void aCounterThatIsNotANumberStopsBeforeAnyWrite()
    {
        ClinicFixture clinic;
        addExamination(clinic.db(), QStringLiteral("7000000001"));
        clinic.settings().setValue(SettingKeys::PROTOKOL_NO, QStringLiteral("70000O0005"));
        AdmissionWorkflow admission(clinic.context(), Kind::Reception);
        QCOMPARE(admission.admit(registerPatient(clinic.context(), "12345678901")),
                 Outcome::Stopped);
        QVERIFY(clinic.prompter.lastText().contains(QStringLiteral("\"70000O0005\"")));
        QVERIFY(issuedNumbers(clinic.db()).isEmpty());
        QCOMPARE(clinic.settings().text(SettingKeys::PROTOKOL_NO), QStringLiteral("70000O0005"));
    }

    // Two workstations, each with its own connection and its own per-user counter, admit at
    // the same moment into one database file.
    void twoWorkstationsNeverShareANumber()
    {
        ClinicFixture clinic;
        constexpr int perStation = 15;
        // All 30 patients are registered on the main connection before the threads start. The tc
        // is the station digit plus i padded to ten digits, for example 10000000003 and
        // 20000000003.
        QList<AdmissionRequest> requests[2];
        for (int station = 0; station < 2; ++station)
            for (int i = 0; i < perStation; ++i)
                requests[station] << registerPatient(
                    clinic.context(),
                    QStringLiteral("%1%2").arg(station + 1).arg(i, 10, 10, QChar('0')));
        int admitted[2] = {0, 0};
        auto station = [&](int index) {
            // Built inside the thread because a Qt SQL connection is used only from the thread
            // that created it.
            Desk desk(clinic, index);
            AdmissionWorkflow admission(desk.context, Kind::Reception);
            for (const AdmissionRequest &request : requests[index])
                admitted[index] += admission.admit(request) == Outcome::Admitted ? 1 : 0;
        };
        std::thread first(station, 0);
        std::thread second(station, 1);
        first.join();
        second.join();
        // Besides every admission succeeding, the 30 protocol numbers must all differ, and so must
        // the 30 same-day queue positions.
        QCOMPARE(admitted[0] + admitted[1], 2 * perStation);
        const QStringList numbers = issuedNumbers(clinic.db());
        QCOMPARE(numbers.size(), 2 * perStation);
        QCOMPARE(QSet<QString>(numbers.begin(), numbers.end()).size(), 2 * perStation);
        QSqlQuery positions = clinic.db().exec(QStringLiteral("SELECT sira FROM Randevu"));
        QSet<int> seen;
        while (positions.next())
            seen.insert(positions.value(0).toInt());
        QCOMPARE(seen.size(), 2 * perStation);
    }

    // The same waiting row stops a reception desk with StoppedClosing and a polyclinic desk with
    // Stopped.
    void waitingToday_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("status");
        QTest::addColumn<int>("outcome");
        QTest::newRow("reception, waiting")
            << int(Kind::Reception) << "Bekliyor" << int(Outcome::StoppedClosing);
        QTest::newRow("polyclinic, waiting")
            << int(Kind::Polyclinic) << "Bekliyor" << int(Outcome::Stopped);
    }
    // A Bekliyor row dated today stops the admission before any question is asked. alreadyWaiting
    // is the only text shown, and no number is issued.
    void waitingToday()
    {
        QFETCH(int, kind);
        QFETCH(QString, status);
        QFETCH(int, outcome);
        ClinicFixture clinic;
        const AdmissionRequest request = registerPatient(clinic.context(), "12345678901");
        addPastAdmission(clinic.db(), request.tcNo, clinic.clock.today(), status);
        AdmissionWorkflow admission(clinic.context(), Kind(kind));
        QCOMPARE(int(admission.admit(request)), outcome);
        QCOMPARE(clinic.prompter.texts(), QStringList{alreadyWaiting});
        QCOMPARE(issuedNumbers(clinic.db()).size(), 0);
    }

    // The patient was seen last week, so the desk asks before admitting her; while that
    // question is open another desk admits her. Answering Yes (to that question and to the one
    // her new waiting admission brings) must not queue her twice.
    void anotherDeskAdmitsWhileAsking_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("outcome");
        QTest::newRow("reception") << int(Kind::Reception) << int(Outcome::StoppedClosing);
        QTest::newRow("polyclinic") << int(Kind::Polyclinic) << int(Outcome::Stopped);
    }
    // The Bitti row 7 days back falls inside the 10-day window, so both desks ask a question. The
    // hook runs the other desk's admission while the main desk's first question is open. The
    // empty-number check lets it run only once. The other desk's question goes to its own
    // prompter, where its single Yes answers it.
    void anotherDeskAdmitsWhileAsking()
    {
        QFETCH(int, kind);
        QFETCH(int, outcome);
        ClinicFixture clinic;
        const AdmissionRequest request = registerPatient(clinic.context(), "12345678901");
        addPastAdmission(clinic.db(), request.tcNo, clinic.clock.today().addDays(-7),
                         QStringLiteral("Bitti"));
        Desk other(clinic, 1);
        other.prompter.answer({true});
        AdmissionWorkflow otherAdmission(other.context, Kind::Reception);
        Outcome otherOutcome = Outcome::Stopped;
        clinic.prompter.onMessage = [&](const ScriptedPrompter::Message &message) {
            if (message.kind == ScriptedPrompter::Kind::Ask &&
                otherAdmission.lastProtocolNumber().isEmpty())
                otherOutcome = otherAdmission.admit(request);
        };
        clinic.prompter.answer({true, true});

        AdmissionWorkflow admission(clinic.context(), Kind(kind));
        // The main desk must now find the other desk's waiting row and stop. Today's statuses for
        // her must be just Bekliyor, and the only issued number must be the other desk's.
        QCOMPARE(int(admission.admit(request)), outcome);
        QCOMPARE(otherOutcome, Outcome::Admitted);
        QCOMPARE(clinic.prompter.lastText(), alreadyWaiting);
        QCOMPARE(TestSql::joined(clinic.db(),
                                 QStringLiteral("SELECT Sonuc FROM Randevu WHERE TCNo = ? AND "
                                                "Tarih = ?"),
                                 {request.tcNo, DateText::toSqlDate(clinic.clock.today())}),
                 QStringLiteral("Bekliyor"));
        QCOMPARE(issuedNumbers(clinic.db()), QStringList{otherAdmission.lastProtocolNumber()});
    }

    // Ten days back counts as inside the window and eleven as outside. A Kontrol row today asks
    // only the first question. A Bekliyor row inside the window asks a second question after a
    // first Yes, and both answers must be Yes to admit.
    void recentVisitQuestions_data()
    {
        const QString first = QStringLiteral(
            "HASTANIN 10 GÜN İÇİNDE GİRİŞİ VAR\r\nBUNA RAĞMEN KABUL YAPMAK İSTİYOR MUSUNUZ?");
        const QString second = QStringLiteral(
            "HASTANIN 10 GÜN İÇİNDE GİRİŞİ VAR OLDUĞUNDAN İŞLEMİNİZİ GERÇEKLEŞTİREMİYORUZ\r\n"
            "BUNA RAĞMEN KABUL YAPMAK İSTİYOR MUSUNUZ?");
        QTest::addColumn<int>("daysAgo");
        QTest::addColumn<QString>("status");
        QTest::addColumn<QList<bool>>("answers");
        QTest::addColumn<QStringList>("questions");
        QTest::addColumn<bool>("admitted");
        QTest::newRow("control today, yes")
            << 0 << "Kontrol" << QList<bool>{true} << QStringList{first} << true;
        QTest::newRow("done 10 days ago, no")
            << 10 << "Bitti" << QList<bool>{false} << QStringList{first} << false;
        QTest::newRow("waiting 3 days ago, yes then no")
            << 3 << "Bekliyor" << QList<bool>{true, false} << QStringList{first, second} << false;
        QTest::newRow("waiting 3 days ago, yes twice")
            << 3 << "Bekliyor" << QList<bool>{true, true} << QStringList{first, second} << true;
        QTest::newRow("11 days ago, no question")
            << 11 << "Bekliyor" << QList<bool>{} << QStringList{} << true;
    }
    // unansweredQuestions() being 0 means every scripted answer was used up. The counter is stored
    // only when an admission goes through, so a refusal leaves the setting absent.
    void recentVisitQuestions()
    {
        QFETCH(int, daysAgo);
        QFETCH(QString, status);
        QFETCH(QList<bool>, answers);
        QFETCH(QStringList, questions);
        QFETCH(bool, admitted);
        ClinicFixture clinic;
        const AdmissionRequest request = registerPatient(clinic.context(), "12345678901");
        addPastAdmission(clinic.db(), request.tcNo, clinic.clock.today().addDays(-daysAgo), status);
        for (bool answer : answers)
            clinic.prompter.answer({answer});
        AdmissionWorkflow admission(clinic.context(), Kind::Reception);
        QCOMPARE(admission.admit(request) == Outcome::Admitted, admitted);
        QStringList asked;
        for (const auto &message : clinic.prompter.messages())
            if (message.kind == ScriptedPrompter::Kind::Ask)
                asked << message.text;
        QCOMPARE(asked, questions);
        QCOMPARE(clinic.prompter.unansweredQuestions(), 0);
        QCOMPARE(issuedNumbers(clinic.db()).size(), admitted ? 1 : 0);
        QCOMPARE(clinic.settings().contains(SettingKeys::PROTOKOL_NO), admitted);
    }

    void missingService_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("message");
        QTest::newRow("reception") << int(Kind::Reception)
                                   << "MUAYENE İŞLEM ADI BOŞ OLMAMALIDIR KONTROL EDİP TEKRAR "
                                      "DENEYİNİZ.";
        QTest::newRow("polyclinic") << int(Kind::Polyclinic)
                                    << "MUAYENE İŞLEM ADI BOŞ OLAMAZ. LÜTFEN SEÇİP TEKRAR "
                                       "DENEYİNİZ.";
    }
    // An empty service stops either kind before a number is taken. The two kinds word the message
    // differently.
    void missingService()
    {
        QFETCH(int, kind);
        QFETCH(QString, message);
        ClinicFixture clinic;
        AdmissionRequest request = registerPatient(clinic.context(), "12345678901");
        request.service.clear();
        QCOMPARE(AdmissionWorkflow(clinic.context(), Kind(kind)).admit(request), Outcome::Stopped);
        QCOMPARE(clinic.prompter.texts(), QStringList{message});
        QVERIFY(issuedNumbers(clinic.db()).isEmpty());
    }

    // Today's İptal, Gelmedi and Bitti rows all count toward the queue, but yesterday's row does
    // not. Three earlier rows today therefore put the new admission at position 4.
    void queuePositionCountsEveryRowOfTheDay()
    {
        ClinicFixture clinic;
        const QDate today = clinic.clock.today();
        addPastAdmission(clinic.db(), "1", today, QStringLiteral("İptal"));
        addPastAdmission(clinic.db(), "2", today, QStringLiteral("Gelmedi"));
        addPastAdmission(clinic.db(), "3", today, QStringLiteral("Bitti"));
        addPastAdmission(clinic.db(), "4", today.addDays(-1), QStringLiteral("Bitti"));
        AdmissionWorkflow admission(clinic.context(), Kind::Reception);
        QCOMPARE(admission.admit(registerPatient(clinic.context(), "12345678901")),
                 Outcome::Admitted);
        QCOMPARE(clinic.db()
                     .scalar(QStringLiteral("SELECT sira FROM Randevu WHERE PROTOKOL_NO IS NOT "
                                            "NULL"))
                     .toInt(),
                 4);
    }
};

QTEST_GUILESS_MAIN(TestAdmission)
#include "tst_admission.moc"
