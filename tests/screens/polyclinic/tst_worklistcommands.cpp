/*
 * Each test seeds one waiting visit under protocol number 7000000001 and adjusts its data as
 * needed. Only then does it open the examination screen, so the screen loads that prepared state.
 * A command is fired by triggering the QAction of that object name on the DBGrid6 view. Results
 * are read from the prompter's messages, the Sonuc and Kabul columns of that visit's Randevu row,
 * and the list's row count. init and cleanup build and tear down a fresh fixture for every test
 * and data row.
 */
#include "ClinicFixture.h"
#include "ClinicRecords.h"
#include "GuiTesting.h"
#include "core/BilledOnlyMode.h"
#include "screens/polyclinic/TFormPOLIKLINIK.h"

#include <QAction>
#include <QPushButton>
#include <QTableView>
#include <QTest>

// The worklist's right-click commands through the real examination screen.
using GuiTesting::child;
using GuiTesting::doubleClickRow;

namespace {

QStringList statusOf(Database &db)
{
    // With no matching row, value(0) on the empty list gives an empty record, and both fields read
    // as empty strings.
    const QSqlRecord row =
        db.records(QStringLiteral("SELECT Sonuc, Kabul FROM Randevu WHERE PROTOKOL_NO = "
                                  "'7000000001'"))
            .value(0);
    return {row.value(0).toString(), row.value(1).toString()};
}

// The billed value goes into FATURALI; the other fields tie the record to the visit's patient, day
// and protocol number.
void examinationOf(Database &db, const ClinicRecords::AdmissionRow &visit, qint64 billed)
{
    ClinicRecords::examination(db, {{QStringLiteral("HASTA_NO"), visit.patientNo},
                                    {QStringLiteral("TARIH"), DateText::toSqlDate(visit.day)},
                                    {QStringLiteral("PROTOKOL_NO"), visit.protocolNo},
                                    {QStringLiteral("FATURALI"), billed}});
}

} // namespace

class TestWorklistCommands : public QObject
{
    Q_OBJECT

    ClinicFixture *m_clinic = nullptr;
    TFormPOLIKLINIK *m_screen = nullptr;
    ClinicRecords::AdmissionRow m_visit;

    QTableView *worklist() const { return child<QTableView>(m_screen, QStringLiteral("DBGrid6")); }

    // The command, on the list's first row.
    void run(const char *command)
    {
        // Commands act on the current row, so row 0 is made current first. The action is then
        // triggered directly, without opening a menu.
        worklist()->setCurrentIndex(worklist()->model()->index(0, 3));
        child<QAction>(worklist(), QLatin1String(command))->trigger();
    }

    void open()
    {
        // Kept in m_screen so cleanup can close and delete it after the test body.
        m_screen = new TFormPOLIKLINIK(m_clinic->context());
        m_screen->resize(1366, 768);
        m_screen->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_screen));
    }

private slots:
    void init()
    {
        m_clinic = new ClinicFixture;
        m_visit = ClinicRecords::waitingVisit(m_clinic->db(), m_clinic->clock.today());
    }

    void cleanup()
    {
        // Closing the screen may ask a question, so yes is queued first. The screen is deleted
        // before the fixture whose context it was built on.
        if (m_screen) {
            m_clinic->prompter.answer({true});
            m_screen->close();
        }
        delete m_screen;
        m_screen = nullptr;
        delete m_clinic;
        m_clinic = nullptr;
    }

    void statusCommands_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("question");
        QTest::addColumn<QStringList>("status");
        QTest::addColumn<int>("rowsLeftInTheWaitingView");
        // Each row gives the action's object name, the question it must ask, the Sonuc and Kabul
        // pair expected after yes, and how many rows the waiting view keeps.
        QTest::newRow("cancel") << "muayeneIptal"
                                << "Hasta Kabulu İptal Etmek İstediğinizden Emin misiniz ?"
                                << QStringList{"İptal", "3"} << 0;
        QTest::newRow("not come")
            << "muayeneyeGelmedi"
            << "Hasta Kabulu Gelmedi olarak değiştirmek İstediğinize Emin misiniz ?"
            << QStringList{"Gelmedi", "2"} << 0;
        QTest::newRow("back to waiting")
            << "beklemeyeAl"
            << "Hasta Kabulu Bekliyor Yapmak İstediğinizden Emin misiniz ?"
            << QStringList{"Bekliyor", "0"} << 1;
    }
    void statusCommands()
    {
        QFETCH(QString, command);
        QFETCH(QString, question);
        QFETCH(QStringList, status);
        QFETCH(int, rowsLeftInTheWaitingView);
        // The visit starts as 'Kontrol', which the waiting view still lists. Each command
        // therefore starts from one row and from a status none of them sets.
        m_clinic->db().exec(QStringLiteral(
            "UPDATE Randevu SET Sonuc = 'Kontrol' WHERE PROTOKOL_NO = '7000000001'"));
        open();
        QCOMPARE(worklist()->model()->rowCount(), 1);

        // A no answer must still show the question but leave Sonuc and Kabul as they were.
        m_clinic->prompter.answer({false});
        run(command.toLatin1().constData());
        QCOMPARE(m_clinic->prompter.lastText(), question);
        QCOMPARE(statusOf(m_clinic->db()), (QStringList{"Kontrol", "0"}));

        m_clinic->prompter.answer({true});
        run(command.toLatin1().constData());
        QCOMPARE(statusOf(m_clinic->db()), status);
        QCOMPARE(worklist()->model()->rowCount(), rowsLeftInTheWaitingView);
        // The whole day's list shows the row with its new status.
        child<QPushButton>(m_screen, QStringLiteral("tumButton"))->click();
        QCOMPARE(worklist()->model()->index(0, 1).data().toString(), status.first());
    }

    // Put back to waiting after its examination was saved, the visit is called with that
    // record for correction; the database refuses a second record under its number.
    void examinedVisitPutBackToWaitingKeepsItsRecord()
    {
        // A finished visit is only reached through the whole-day list. Putting it back to waiting
        // resets Kabul to "0" but keeps the examination row.
        m_clinic->db().exec(
            QStringLiteral("UPDATE Randevu SET Sonuc = 'Bitti', Kabul = '1' WHERE PROTOKOL_NO = "
                           "'7000000001'"));
        examinationOf(m_clinic->db(), m_visit, 1);
        open();
        child<QPushButton>(m_screen, QStringLiteral("tumButton"))->click();
        m_clinic->prompter.answer({true});
        run("beklemeyeAl");
        QCOMPARE(statusOf(m_clinic->db()), (QStringList{"Bekliyor", "0"}));

        // state().updating and the Güncelle caption both show the screen took the existing record.
        // The final count confirms the rejected insert left nothing behind.
        doubleClickRow(worklist(), 0, 3);
        QVERIFY(m_screen->state().HastaSecildi);
        QVERIFY(m_screen->state().updating);
        QCOMPARE(child<QPushButton>(m_screen, QStringLiteral("kaydetButton"))->text(),
                 QStringLiteral("Güncelle"));
        QVERIFY_THROWS_EXCEPTION(DatabaseError, examinationOf(m_clinic->db(), m_visit, 1));
        QCOMPARE(
            m_clinic->db().scalar(QStringLiteral("SELECT count(*) FROM MUAYENE_TAKIP")).toInt(), 1);
    }

    void admissionWithoutExaminationIsDeletedOnYes()
    {
        open();
        // The first run is answered no and must leave the row. The second, answered yes, deletes
        // the Randevu row itself, not only the list entry.
        m_clinic->prompter.answer({false});
        run("kabulSil");
        QCOMPARE(m_clinic->prompter.lastText(),
                 QStringLiteral("Hasta Kabulünü Silmek İstediğinizden Emin misiniz ?"));
        QCOMPARE(worklist()->model()->rowCount(), 1);
        m_clinic->prompter.answer({true});
        run("kabulSil");
        QCOMPARE(worklist()->model()->rowCount(), 0);
        QCOMPARE(m_clinic->db().scalar(QStringLiteral("SELECT count(*) FROM Randevu")).toInt(), 0);
    }

    // The check reads the table itself: an examination saved as not billed counts in
    // billed-only mode too, and nothing is asked.
    void admissionWithExaminationIsNeverDeleted()
    {
        examinationOf(m_clinic->db(), m_visit, 0);
        // Billed-only mode is switched on before the screen opens, so the screen starts in it.
        // texts() holds every message since the fixture was built, so a list of exactly one
        // refusal shows no question came before it.
        m_clinic->context().billedOnly().switchOn();
        open();
        run("kabulSil");
        QCOMPARE(m_clinic->prompter.texts(),
                 QStringList(QStringLiteral("Seçili Hastanın, Muayenesi mevcut olduğundan "
                                            "silmenize izin verilememiştir.")));
        QCOMPARE(m_clinic->db().scalar(QStringLiteral("SELECT count(*) FROM Randevu")).toInt(), 1);
    }
};

QTEST_MAIN(TestWorklistCommands)
#include "tst_worklistcommands.moc"
