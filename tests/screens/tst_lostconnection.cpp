/*
 * Opens clinic screens on a fixture database, then renames the clinic folder and closes the
 * connection so that every later read or write fails. Each search box, button, row double-click
 * and focus change is driven in turn, and each must raise at least one message that does not end
 * in a bare colon. LostClinic holds the shared steps: its constructor stores a waiting visit,
 * pull() takes the folder away and its destructor puts the folder back, so each test shows the
 * screen, waits until it is exposed, pulls, and only then drives it. The last test takes a write
 * lock from a second connection instead and measures the longest stall of the window's event loop
 * while background polling goes on.
 */
#include "ClinicFixture.h"
#include "ClinicRecords.h"
#include "GuiTesting.h"
#include "app/TANAFORM.h"
#include "db/ClinicPoller.h"
#include "db/ConnectionGuard.h"
#include "db/PatientRepository.h"
#include "screens/patients/TFormHASTAKABUL.h"
#include "screens/patients/TFormHASTAKAYIT.h"
#include "screens/patients/TFormPOLIKLINIK_HASTAKABUL.h"
#include "screens/polyclinic/TFormPOLIKLINIK.h"
#include "ui/TypedDateTimeEdit.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTableView>
#include <QTest>
#include <QTimer>

#include <functional>

// The clinic folder goes away under open screens (a network share that vanishes): every
// search box and every button that reads or writes the database says what went wrong, in
// words, and the program goes on.
using GuiTesting::child;
using GuiTesting::doubleClickRow;

namespace {

struct LostClinic : ClinicFixture
{
    LostClinic()
    {
        // An empty callback is set as the connection's end-program action, so a lost connection
        // leaves the test process running through all the checks.
        context().connection().setEndProgram([] {});
        // One waiting visit for today is why the polyclinic worklist starts with exactly one row,
        // which polyclinic() checks before double-clicking it.
        ClinicRecords::waitingVisit(db(), clock.today());
    }
    ~LostClinic()
    {
        // Settings written meanwhile may have made the folder anew.
        if (QDir(folder() + QStringLiteral("-yok")).exists()) {
            // The recreated folder is removed first because a rename onto an existing directory
            // fails, which would leave the renamed "-yok" copy in place for the next fixture.
            QDir(folder()).removeRecursively();
            QDir().rename(folder() + QStringLiteral("-yok"), folder());
        }
    }

    // The share vanishes and the connection is closed, as the watchdog leaves it.
    void pull()
    {
        // The rename makes the folder path vanish for every open screen. A failed QVERIFY here
        // ends pull() only, but the failure is still recorded for the test.
        QVERIFY(QDir().rename(folder(), folder() + QStringLiteral("-yok")));
        db().close();
        // Messages shown while pulling are dropped, so they are not credited to the first action
        // checked.
        prompter.clear();
    }

    // action shows at least one message, none of them without its reason.
    void expectMessage(const char *what, const std::function<void()> &action)
    {
        // Clearing before each action makes the messages counted belong to that action alone.
        prompter.clear();
        action();
        const QStringList texts = prompter.texts();
        QVERIFY2(!texts.isEmpty(), what);
        // A text ending in a colon counts as a heading without its reason, e.g. "Could not save:"
        // fails while "Could not save: folder missing" passes.
        for (const QString &text : texts)
            QVERIFY2(!text.trimmed().endsWith(u':'), qPrintable(QLatin1String(what) + ": " + text));
    }
};

void type(QWidget *window, const char *box, const char *text = "a")
{
    auto *edit = child<QLineEdit>(window, QLatin1String(box));
    // Focus comes before typing so that handlers tied to the focused box react to each keystroke
    // as a user's typing would.
    edit->setFocus();
    QTest::keyClicks(edit, QLatin1String(text));
}

void click(QWidget *window, const char *button)
{
    child<QAbstractButton>(window, QLatin1String(button))->click();
}

} // namespace

class TestLostConnection : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QApplication::setAttribute(Qt::AA_DontUseNativeDialogs); }

    void registry()
    {
        LostClinic clinic;
        TFormHASTAKAYIT screen(clinic.context());
        screen.show();
        QVERIFY(QTest::qWaitForWindowExposed(&screen));
        clinic.pull();
        for (const char *box : {"sEdit12", "sEdit13", "sEdit14", "sEdit15", "sEdit16", "sEdit17"})
            clinic.expectMessage(box, [&] { type(&screen, box, "1"); });
        clinic.expectMessage("temizle", [&] { click(&screen, "temizleButton"); });
        clinic.expectMessage("T.C. left", [&] {
            auto *tc = child<QLineEdit>(&screen, QStringLiteral("sEdit3"));
            tc->setFocus();
            QTest::keyClicks(tc, QStringLiteral("12345678901"));
            // Moving focus to sEdit1 after eleven digits makes the number box lose focus, which is
            // the step whose database read is checked.
            child<QLineEdit>(&screen, QStringLiteral("sEdit1"))->setFocus();
        });
        clinic.expectMessage("YENİ", [&] { click(&screen, "yeniButton"); });
        clinic.expectMessage("KAYDET", [&] { click(&screen, "sBitBtn1"); });
        // A yes answer is queued before close() for the screen's close confirmation.
        clinic.prompter.answer({true});
        screen.close();
    }

    void admissionDialogs()
    {
        LostClinic clinic;
        TFormPOLIKLINIK_HASTAKABUL polyclinic(clinic.context());
        polyclinic.show();
        AdmissionRequest request;
        request.patientNo = 1;
        request.fullName = QStringLiteral("AYŞE YILMAZ");
        request.tcNo = QStringLiteral("12345678901");
        TFormHASTAKABUL reception(clinic.context(), request);
        reception.show();
        QVERIFY(QTest::qWaitForWindowExposed(&polyclinic));
        clinic.pull();
        for (const char *box : {"sEdit32", "sEdit1", "sEdit33", "sEdit2"})
            clinic.expectMessage(box, [&] { type(&polyclinic, box); });
        clinic.expectMessage("KABUL", [&] { click(&reception, "kaydetButton"); });
    }

    // Screens opened from the menu on a closed connection say so; the registry does not open.
    void menuOnAClosedConnection()
    {
        LostClinic clinic;
        TANAFORM menu(
            clinic.context(), [] {}, nullptr);
        clinic.pull();
        // The registry tile must refuse to open on a closed connection, yet it must still show a
        // message saying why.
        clinic.expectMessage("sPanel0",
                             [&] { QVERIFY(!menu.openScreen(QStringLiteral("sPanel0"))); });
        for (const char *tile : {"sPanel2", "sPanel7"}) {
            clinic.expectMessage(tile, [&] { QVERIFY(menu.openScreen(QLatin1String(tile))); });
            // Windows that each tile opened are closed before the next tile, so the next message
            // check sees only its own screen.
            for (QWidget *window : QApplication::topLevelWidgets())
                if (window != &menu && window->isVisible()) {
                    if (qobject_cast<TFormPOLIKLINIK *>(window))
                        clinic.prompter.answer({true}); // "close this screen?"
                    window->close();
                }
        }
    }

    void polyclinic()
    {
        LostClinic clinic;
        TFormPOLIKLINIK screen(clinic.context());
        screen.resize(1366, 768);
        screen.show();
        QVERIFY(QTest::qWaitForWindowExposed(&screen));
        auto *worklist = child<QTableView>(&screen, QStringLiteral("DBGrid6"));
        QCOMPARE(worklist->model()->rowCount(), 1);
        clinic.pull();
        // Column 3 of row 0 is the single waiting visit stored by the fixture.
        clinic.expectMessage("call", [&] { doubleClickRow(worklist, 0, 3); });
        for (const char *box : {"adSoyadArama", "tcArama", "tumAdArama", "tumSoyadArama",
                                "tumTcArama", "tumProtokolArama"})
            clinic.expectMessage(box, [&] { type(&screen, box); });
        for (const char *button :
             {"tumButton", "bekleyenButton", "edilenButton", "onGunButton", "filtreleButton",
              "kaydetButton", "temizleButton", "sSpeedButton3", "kabulButton"})
            clinic.expectMessage(button, [&] { click(&screen, button); });
        clinic.expectMessage("tarih", [&] {
            auto *day = child<DateEdit>(&screen, QStringLiteral("tarihSecici"));
            day->setFocus();
            // Key_Up steps the selected day, so the screen has to reload for the new date.
            QTest::keyClick(day, Qt::Key_Up);
        });
        clinic.prompter.answer({true});
        screen.close();
    }

    // While another workstation holds the write lock for three seconds, the window keeps
    // answering: the background poll waits for the lock, the window never does.
    void windowAnswersWhileAnotherWorkstationWrites()
    {
        ClinicFixture clinic;
        TFormPOLIKLINIK screen(clinic.context());
        screen.resize(1366, 768);
        screen.show();
        QVERIFY(QTest::qWaitForWindowExposed(&screen));
        clinic.context().startPolling();
        QSignalSpy polls(&clinic.context().poller(), &ClinicPoller::polled);
        // The first poll has to finish before the lock is taken, so a later poll is the one that
        // waits on it.
        QVERIFY(polls.wait(3000));

        auto other = clinic.openSecondConnection();
        // The exclusive transaction holds the write lock until the ROLLBACK three seconds later.
        other->exec(QStringLiteral("BEGIN EXCLUSIVE"));
        qint64 longestGap = 0;
        QElapsedTimer sinceLast;
        QTimer beat;
        beat.setInterval(10);
        connect(&beat, &QTimer::timeout, this,
                [&] { longestGap = qMax(longestGap, sinceLast.restart()); });
        sinceLast.start();
        beat.start();
        QTest::qWait(3000);
        beat.stop();
        other->exec(QStringLiteral("ROLLBACK"));
        // Well under the lock's three seconds (a little room for a busy test machine).
        QVERIFY2(longestGap < 250, qPrintable(QString::number(longestGap)));
        qInfo("longest pause of the window: %lld ms", longestGap);
        // A held lock is not a lost connection, so no message may appear.
        QVERIFY(clinic.prompter.messages().isEmpty());
        // Polls are counted from the first one onward, so at least three means polling went on
        // after the lock was released.
        QTRY_VERIFY(polls.count() >= 3);
        clinic.prompter.answer({true});
        screen.close();
    }
};

QTEST_MAIN(TestLostConnection)
#include "tst_lostconnection.moc"
