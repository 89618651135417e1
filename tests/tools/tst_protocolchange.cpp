/*
 * Tests the protocol number change tool window against a clinic that init() fills with one
 * finished visit spread over several visit tables, plus a second visit waiting in the queue.
 * choose() drives the window like a user: it searches the patient, double-clicks her and then her
 * examination, and types a new number. change() presses save. Answers to the tool's questions must
 * be queued on the fixture's prompter before change(). The tests then read the shown messages back
 * from the prompter and check the tables, either by counting rows under a number with rowsWith()
 * or by comparing full before-and-after snapshots from everyVisitRow().
 */
#include "ClinicFixture.h"
#include "ClinicRecords.h"
#include "GuiTesting.h"
#include "Screenshots.h"
#include "TypeText.h"
#include "db/ExaminationTransferRepository.h"
#include "tools/protokol/ProtocolToolWindow.h"
#include "ui/TypedDateTimeEdit.h"

#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTableView>
#include <QTest>

// The protocol number tool on a clinic whose visit 7000000001 has an examination, three
// diagnoses, a prescription of two lines and a detailed ultrasound report; visit 7000000002
// waits in the queue.
using GuiTesting::child;
using GuiTesting::doubleClickRow;

namespace {

// The number init() gives the finished visit's records.
const QString OldNo = QStringLiteral("7000000001");
// A free, well-formed number used as the target in most cases.
const QString NewNo = QStringLiteral("7000000099");

// Every table that keeps a record of a visit under its number.
const char *const VisitTables[] = {"MUAYENE_TAKIP", "EPIKRIZ",          "ICD_MUAYENE",
                                   "Randevu",       "ANA_Receteler",    "Receteler",
                                   "DETAYLI_USG",   "MuayeneResimleri", "HastaBelgeleri"};

// The table name is quoted because the visit tables mix letter cases. The number is bound and
// compared as stored text, so "07000000001" is not counted as OldNo.
int rowsWith(Database &db, const char *table, const QString &protocolNo)
{
    return db
        .scalar(QStringLiteral("SELECT count(*) FROM \"%1\" WHERE PROTOKOL_NO = ?")
                    .arg(QLatin1String(table)),
                {protocolNo})
        .toInt();
}

// Every row of every visit table, to compare a clinic before and after.
QStringList everyVisitRow(Database &db)
{
    // Each row becomes "TABLE|value|value…", read in order of the first column, so two snapshots
    // of an unchanged clinic compare equal.
    QStringList rows;
    for (const char *table : VisitTables) {
        QSqlQuery query =
            db.exec(QStringLiteral("SELECT * FROM \"%1\" ORDER BY 1").arg(QLatin1String(table)));
        while (query.next()) {
            QStringList values{QLatin1String(table)};
            for (int column = 0; column < query.record().count(); ++column)
                values << query.value(column).toString();
            rows << values.join(u'|');
        }
    }
    return rows;
}

// The record of a visit "TABLE:number" stored.
void store(Database &db, const QString &record)
{
    // Splits at the first colon: "MUAYENE_TAKIP:007000000099" stores a MUAYENE_TAKIP row whose
    // PROTOKOL_NO is "007000000099" and whose other columns are left to their defaults.
    const qsizetype colon = record.indexOf(u':');
    db.insert(record.left(colon), {{QStringLiteral("PROTOKOL_NO"), record.mid(colon + 1)}});
}

} // namespace

class TestProtocolChange : public QObject
{
    Q_OBJECT

    ClinicFixture *m_clinic = nullptr;
    // Created in init() and deleted in cleanup(), so each test starts from a fresh window.
    ProtocolToolWindow *m_window = nullptr;
    // Row number of the queued visit, used as the target when the stale-choice test transfers the
    // examination elsewhere.
    qint64 m_waitingAdmission = 0;

    Database &db() { return m_clinic->db(); }

    // The patient found by name, her examination chosen, the new number typed.
    void choose(const QString &newNo)
    {
        // typeText is used because the search text has a Turkish letter, which QTest::keyClicks
        // cannot send.
        auto *name = child<QLineEdit>(m_window, QStringLiteral("Edit2"));
        name->setFocus();
        typeText(name, QStringLiteral("ayş"));
        auto *patients = child<QTableView>(m_window, QStringLiteral("DBGrid1"));
        QCOMPARE(patients->model()->rowCount(), 1);
        // After the double-click the patient grid is disabled, which marks the patient as the
        // fixed choice.
        doubleClickRow(patients, 0, 2);
        QVERIFY(!patients->isEnabled());
        auto *examinations = child<QTableView>(m_window, QStringLiteral("DBGrid2"));
        QCOMPARE(examinations->model()->rowCount(), 1);
        doubleClickRow(examinations, 0, 3);
        QVERIFY(!examinations->isEnabled());
        auto *number = child<QLineEdit>(m_window, QStringLiteral("Edit6"));
        // The number box is filled from the chosen examination, so it must show OldNo before the
        // new number replaces it.
        QCOMPARE(number->text(), OldNo);
        QCOMPARE(child<DateEdit>(m_window, QStringLiteral("DateTimePicker1"))->date(),
                 QDate(2026, 3, 10));
        number->setText(newNo);
    }

    void change() { child<QPushButton>(m_window, QStringLiteral("kaydetButton"))->click(); }

private slots:
    void init()
    {
        // A new fixture per test gives every test its own clinic database.
        m_clinic = new ClinicFixture;
        const ClinicRecords::AdmissionRow visit =
            ClinicRecords::waitingVisit(db(), m_clinic->clock.today());
        // Runs while only the finished visit's admission exists, so it marks that admission alone;
        // the queued admission added below keeps its defaults.
        db().exec(QStringLiteral("UPDATE Randevu SET Sonuc = 'Bitti', Kabul = '1', FATURALI = 1"));
        ClinicRecords::examination(db(), {{QStringLiteral("HASTA_NO"), visit.patientNo},
                                          {QStringLiteral("HASTA_ADI"), QStringLiteral("AYŞE")},
                                          {QStringLiteral("TARIH"), QStringLiteral("2026-03-10")},
                                          {QStringLiteral("PROTOKOL_NO"), OldNo},
                                          {QStringLiteral("FATURALI"), 0}});
        // Three diagnoses, one prescription header, one ultrasound report and two prescription
        // lines, all under OldNo, match the counts the tool is expected to list.
        for (const char *code : {"O21.0", "O26.8", "Z34.0"})
            db().insert(QStringLiteral("ICD_MUAYENE"),
                        {{QStringLiteral("ICD_kodu"), QLatin1String(code)},
                         {QStringLiteral("Hasta_No"), visit.patientNo},
                         {QStringLiteral("PROTOKOL_NO"), OldNo}});
        db().insert(QStringLiteral("ANA_Receteler"), {{QStringLiteral("PROTOKOL_NO"), OldNo}});
        db().insert(QStringLiteral("DETAYLI_USG"),
                    {{QStringLiteral("HASTA_NO"), visit.patientNo},
                     {QStringLiteral("TARIH"), QStringLiteral("2026-03-10")},
                     {QStringLiteral("BPD"), QStringLiteral("48 mm")},
                     {QStringLiteral("PROTOKOL_NO"), OldNo}});
        for (int line = 0; line < 2; ++line)
            db().insert(QStringLiteral("Receteler"), {{QStringLiteral("PROTOKOL_NO"), OldNo}});
        // Copies the finished visit's admission with another number, so the same patient also has
        // a visit waiting in the queue.
        ClinicRecords::AdmissionRow waiting = visit;
        waiting.protocolNo = QStringLiteral("7000000002");
        m_waitingAdmission = ClinicRecords::admission(db(), waiting);
        m_window = new ProtocolToolWindow(db(), m_clinic->prompter);
        m_window->show();
    }

    void cleanup()
    {
        // The window goes first because it was built on the fixture's database and prompter.
        delete m_window;
        delete m_clinic;
    }

    // Every record of the visit moves, its ultrasound report too; on Yes the examination is
    // billed and its admission so.
    void visitMovesWhole()
    {
        choose(NewNo);
        child<DateEdit>(m_window, QStringLiteral("DateTimePicker1"))->setDate(QDate(2026, 3, 12));
        // One Yes confirms the change, the second answers the billing question.
        m_clinic->prompter.answer({true, true});
        change();
        const QStringList told = m_clinic->prompter.texts();
        // The confirmation lists each table that holds records of the visit with its row count;
        // tables without records of the visit do not appear in the checked part.
        QVERIFY2(told.first().contains(QStringLiteral("ICD_MUAYENE: 3 kayıt\nRandevu: 1 kayıt\n"
                                                      "ANA_Receteler: 1 kayıt\nReceteler: 2 "
                                                      "kayıt\nDETAYLI_USG: 1 kayıt")),
                 qPrintable(told.first()));
        QCOMPARE(told.mid(1), (QStringList{"HASTA FATURALI OLARAK KAYDEDİLSİN Mİ ?",
                                           "İŞLEMİNİZİ BAŞARIYLA GERÇEKLEŞTRİDİK."}));
        // Every visit table, empty ones included, must hold exactly its original rows under the
        // new number and none under the old.
        for (const auto &[table, rows] :
             {std::pair{"MUAYENE_TAKIP", 1}, std::pair{"ICD_MUAYENE", 3}, std::pair{"Randevu", 1},
              std::pair{"ANA_Receteler", 1}, std::pair{"Receteler", 2}, std::pair{"DETAYLI_USG", 1},
              std::pair{"EPIKRIZ", 0}, std::pair{"MuayeneResimleri", 0},
              std::pair{"HastaBelgeleri", 0}}) {
            QCOMPARE(rowsWith(db(), table, NewNo), rows);
            QCOMPARE(rowsWith(db(), table, OldNo), 0);
        }
        // The examination takes the date set in the picker and, after the Yes, a billing mark of
        // 1.
        QCOMPARE(db().scalar(QStringLiteral("SELECT FATURALI || ' ' || TARIH FROM MUAYENE_TAKIP"))
                     .toString(),
                 QStringLiteral("1 2026-03-12"));
        QCOMPARE(db().scalar(QStringLiteral("SELECT FATURALI || ' ' || Tarih FROM Randevu WHERE "
                                            "PROTOKOL_NO = '7000000099'"))
                     .toString(),
                 QStringLiteral("0 2026-03-12"));
        // The report keeps the date the doctor gave it.
        QCOMPARE(
            db().scalar(QStringLiteral("SELECT TARIH || ' ' || BPD FROM DETAYLI_USG")).toString(),
            QStringLiteral("2026-03-10 48 mm"));
        // Cleared for the next change.
        QVERIFY(child<QTableView>(m_window, QStringLiteral("DBGrid1"))->isEnabled());
        // The examination grid is emptied, so a new change starts from a new search.
        QCOMPARE(child<QTableView>(m_window, QStringLiteral("DBGrid2"))->model()->rowCount(), 0);
    }

    void notBilledKeepsTheExaminationsMark()
    {
        choose(QStringLiteral("7000000099"));
        // The No to billing leaves the examination's mark at 0, as init() stored it.
        m_clinic->prompter.answer({true, false});
        change();
        QCOMPARE(db().scalar(QStringLiteral("SELECT FATURALI FROM MUAYENE_TAKIP")).toInt(), 0);
    }

    // A new number is written as the clinic writes its numbers, and one that a record of
    // another visit carries, also with leading zeros, is refused: the visits would mix.
    void numbersThatWouldMergeVisitsAreRefused_data()
    {
        QTest::addColumn<QString>("elsewhere"); // a record stored first, "TABLE:number"
        QTest::addColumn<QString>("newNo");
        QTest::addColumn<QString>("told");
        const QString format = QStringLiteral(" bir protokol numarası olamaz: protokol "
                                              "numaraları 10 hanelidir ve 0 ile başlamaz.");
        const QString taken = QStringLiteral("7000000099 protokol numarası başka bir muayenede");
        // An empty box is refused before any format check.
        QTest::newRow("empty") << ""
                               << ""
                               << "Lütfen yeni protokol numarasını giriniz.";
        QTest::newRow("the same") << "" << OldNo << "Yeni protokol numarası şimdikiyle aynı";
        QTest::newRow("another visit's") << ""
                                         << "7000000002"
                                         << "7000000002 protokol numarası başka bir muayenede";
        // Leading zero, nine digits and eleven digits all break the rule in the message: ten
        // digits, not starting with 0.
        QTest::newRow("led by a zero") << ""
                                       << "07000000002"
                                       << "07000000002" + format;
        QTest::newRow("too short") << ""
                                   << "700000009"
                                   << "700000009" + format;
        QTest::newRow("too long") << ""
                                  << "70000000099"
                                  << "70000000099" + format;
        // A record stored as "007000000099" still counts as holding 7000000099, so the check
        // compares numbers with leading zeros ignored.
        QTest::newRow("another's examination, led by zeros")
            << "MUAYENE_TAKIP:007000000099" << NewNo << taken;
        QTest::newRow("another's admission, led by a zero")
            << "Randevu:07000000099" << NewNo << taken;
        // One case per remaining visit table: even a stray record left under the new number in
        // that table blocks the change.
        for (const char *table : {"DETAYLI_USG", "EPIKRIZ", "ICD_MUAYENE", "ANA_Receteler",
                                  "Receteler", "MuayeneResimleri", "HastaBelgeleri"})
            QTest::addRow("left in %s", table)
                << QStringLiteral("%1:%2").arg(table, NewNo) << NewNo << taken;
    }
    void numbersThatWouldMergeVisitsAreRefused()
    {
        QFETCH(QString, elsewhere);
        QFETCH(QString, newNo);
        QFETCH(QString, told);
        if (!elsewhere.isEmpty())
            store(db(), elsewhere);
        // Snapshot taken after the extra record is stored, so only the tool's own writes would
        // show up as a difference.
        const QStringList before = everyVisitRow(db());
        choose(newNo);
        change();
        // startsWith, because the messages may go on after the fixed part given in told.
        QVERIFY2(m_clinic->prompter.lastText().startsWith(told),
                 qPrintable(m_clinic->prompter.lastText()));
        QCOMPARE(everyVisitRow(db()), before);
    }

    // A visit stored under a number with leading zeros can be given its number as the clinic
    // writes it.
    void aZeroLedNumberCanBeWrittenRight()
    {
        // Moves every record of the visit to "07000000001", the same number as OldNo with a
        // leading zero.
        for (const char *table : VisitTables)
            db().exec(QStringLiteral("UPDATE \"%1\" SET PROTOKOL_NO = '07000000001' WHERE "
                                     "PROTOKOL_NO = ?")
                          .arg(QLatin1String(table)),
                      {OldNo});
        auto *name = child<QLineEdit>(m_window, QStringLiteral("Edit2"));
        name->setFocus();
        typeText(name, QStringLiteral("ayş"));
        doubleClickRow(child<QTableView>(m_window, QStringLiteral("DBGrid1")), 0, 2);
        doubleClickRow(child<QTableView>(m_window, QStringLiteral("DBGrid2")), 0, 3);
        // OldNo differs from the stored "07000000001" only by the leading zero, and the tool
        // accepts it as the new number instead of refusing it as the same number or as another
        // visit's.
        child<QLineEdit>(m_window, QStringLiteral("Edit6"))->setText(OldNo);
        m_clinic->prompter.answer({true, false});
        change();
        QCOMPARE(m_clinic->prompter.lastText(),
                 QStringLiteral("İŞLEMİNİZİ BAŞARIYLA GERÇEKLEŞTRİDİK."));
        // The diagnoses and the ultrasound report moved along, now stored under the number without
        // the zero.
        QCOMPARE(rowsWith(db(), "ICD_MUAYENE", OldNo), 3);
        QCOMPARE(rowsWith(db(), "DETAYLI_USG", OldNo), 1);
    }

    // Another workstation renumbers, moves or deletes the chosen examination while the user
    // confirms: the change finds it no longer under the number it was chosen with, says so and
    // writes nothing, not even on a visit that took the number meanwhile.
    void staleChoiceChangesNothing_data()
    {
        QTest::addColumn<QString>("elsewhere");
        QTest::newRow("renumbered") << "renumbered";
        QTest::newRow("transferred") << "transferred";
        QTest::newRow("deleted") << "deleted";
        QTest::newRow("renumbered, number taken by another visit") << "number taken";
    }
    void staleChoiceChangesNothing()
    {
        QFETCH(QString, elsewhere);
        // NewNo is free, so any refusal seen later comes from the concurrent change and not from
        // the number itself.
        choose(NewNo);
        // A separate connection plays the other workstation, writing while this window is still
        // waiting for an answer.
        const std::unique_ptr<Database> other = m_clinic->openSecondConnection();
        QStringList afterElsewhere;
        // Runs inside the tool's first question, between the choice and the write, and only once,
        // because afterElsewhere is filled at the end of the first run.
        m_clinic->prompter.onMessage = [&](const ScriptedPrompter::Message &shown) {
            if (shown.kind != ScriptedPrompter::Kind::Ask || !afterElsewhere.isEmpty())
                return;
            if (elsewhere == QLatin1String("transferred")) {
                // Moves the chosen examination onto the queued admission, so it is no longer under
                // the admission it was chosen with.
                QCOMPARE(ExaminationTransferRepository(*other).transfer(OldNo, m_waitingAdmission),
                         ExaminationTransferRepository::Outcome::Moved);
            } else if (elsewhere == QLatin1String("deleted")) {
                other->exec(QStringLiteral("DELETE FROM MUAYENE_TAKIP WHERE PROTOKOL_NO = ?"),
                            {OldNo});
            } else {
                // Renumbers every record of the visit to 7000000077, so nothing of it is left
                // under OldNo.
                for (const char *table : VisitTables)
                    other->exec(QStringLiteral("UPDATE \"%1\" SET PROTOKOL_NO = '7000000077' "
                                               "WHERE PROTOKOL_NO = ?")
                                    .arg(QLatin1String(table)),
                                {OldNo});
                // A different patient's examination now carries OldNo, so a change that looked
                // only at the number would pick up the wrong visit.
                if (elsewhere == QLatin1String("number taken"))
                    ClinicRecords::examination(
                        *other, {{QStringLiteral("HASTA_NO"),
                                  ClinicRecords::patient(*other, QStringLiteral("FATMA"),
                                                         QStringLiteral("10987654321"))},
                                 {QStringLiteral("HASTA_ADI"), QStringLiteral("FATMA")},
                                 {QStringLiteral("TARIH"), QStringLiteral("2026-03-11")},
                                 {QStringLiteral("PROTOKOL_NO"), OldNo}});
            }
            // The clinic as the other workstation left it; the tool must not change it afterwards.
            afterElsewhere = everyVisitRow(*other);
        };
        m_clinic->prompter.answer({true, true});
        change();
        // Cleared before the lambda's captured locals go out of scope.
        m_clinic->prompter.onMessage = nullptr;
        QCOMPARE(m_clinic->prompter.lastText(),
                 QStringLiteral("Protokol numarası değiştirilemedi; hiçbir kayıt değişmedi: "
                                "Seçtiğiniz muayenenin protokol numarası bu arada değiştirilmiş "
                                "ya da muayene silinmiş. Lütfen TEMİZLE ile listeyi yenileyip "
                                "muayeneyi yeniden seçiniz."));
        // Proves the hook ran, so the comparison below is not made against an empty list.
        QVERIFY(!afterElsewhere.isEmpty());
        QCOMPARE(everyVisitRow(db()), afterElsewhere);
    }

    void nothingChosenNothingChanged()
    {
        // A number is typed but no examination was chosen, so the tool asks for a choice first.
        child<QLineEdit>(m_window, QStringLiteral("Edit6"))->setText(QStringLiteral("7000000099"));
        change();
        QVERIFY(m_clinic->prompter.lastText().startsWith(QStringLiteral("Lütfen önce listeden")));
        QCOMPARE(rowsWith(db(), "MUAYENE_TAKIP", OldNo), 1);
    }

    // A write that fails at the last table leaves every table as it was.
    void failureChangesNothing()
    {
        // Gives HastaBelgeleri a row of the visit, so the change has to update that table too and
        // reaches the failing trigger.
        db().insert(QStringLiteral("HastaBelgeleri"), {{QStringLiteral("PROTOKOL_NO"), OldNo}});
        // The fixture's helper makes every update on HastaBelgeleri fail with the given message.
        TestSql::failWrites(db(), QStringLiteral("BEFORE UPDATE"), QStringLiteral("HastaBelgeleri"),
                            QStringLiteral("disk dolu"));
        choose(QStringLiteral("7000000099"));
        m_clinic->prompter.answer({true, true});
        change();
        QVERIFY(m_clinic->prompter.lastText().startsWith(
            QStringLiteral("Protokol numarası değiştirilemedi; hiçbir kayıt değişmedi: ")));
        // Tables written before the failing one hold nothing under the new number, so their
        // updates were undone together with the failed one.
        for (const char *table : {"MUAYENE_TAKIP", "ICD_MUAYENE", "Randevu", "Receteler"})
            QCOMPARE(rowsWith(db(), table, QStringLiteral("7000000099")), 0);
    }

    void numberBoxTakesDigitsOnly()
    {
        auto *number = child<QLineEdit>(m_window, QStringLiteral("Edit6"));
        number->setFocus();
        // Plain ASCII, so QTest::keyClicks is enough here; the letter and the dash are dropped by
        // the box.
        QTest::keyClicks(number, QStringLiteral("70a0-1"));
        QCOMPARE(number->text(), QStringLiteral("7001"));
        // Saved here, after the box check, so every run takes it on a window with the same typed
        // state.
        saveScreenshot(m_window, QStringLiteral("protokol-degistirme"));
    }
};

QTEST_MAIN(TestProtocolChange)
#include "tst_protocolchange.moc"
