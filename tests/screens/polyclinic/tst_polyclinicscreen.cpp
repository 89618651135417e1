/*
 * Drives the polyclinic screen through its real widgets, with a fixture-owned database, clock and
 * prompter in place of real dialogs. Each slot seeds patients and admissions with ClinicRecords,
 * opens a TFormPOLIKLINIK, acts on named child widgets, and checks labels, grid rows, the screen
 * state, prompter texts and database rows. Prompter answers are queued with answer() before any
 * step that asks a question. That is why every slot queues a Yes before its final close(), which
 * asks for confirmation. The two helpers in the anonymous namespace find every free-text input of
 * the examination area and read it, whatever its widget kind.
 */
#include "ClinicFixture.h"
#include "ClinicRecords.h"
#include "GuiTesting.h"
#include "Screenshots.h"
#include "screens/polyclinic/TFormBEKLEYENLER.h"
#include "screens/polyclinic/TFormPOLIKLINIK.h"
#include "screens/polyclinic/TFormTUTAREKLEME.h"
#include "ui/BadgeButton.h"
#include "ui/BlankableDateEdit.h"

#include <QAbstractSpinBox>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>

using GuiTesting::child;
using GuiTesting::doubleClickRow;
using GuiTesting::topLevel;

namespace {

// The text inputs of the examination area (not the text boxes inside pickers and combo boxes).
QList<QWidget *> examinationInputs(TFormPOLIKLINIK &screen)
{
    // Collects every QLineEdit or QPlainTextEdit under muayeneTabs, except those whose parent is a
    // spin box or combo box, since those are the editors inside such widgets. Memo9 is then added
    // because it lies outside the tabs.
    QList<QWidget *> inputs;
    auto *tabs = child<QWidget>(&screen, QStringLiteral("muayeneTabs"));
    for (QWidget *input : tabs->findChildren<QWidget *>()) {
        QWidget *owner = input->parentWidget();
        if ((qobject_cast<QLineEdit *>(input) || qobject_cast<QPlainTextEdit *>(input)) &&
            !qobject_cast<QAbstractSpinBox *>(owner) && !qobject_cast<QComboBox *>(owner))
            inputs << input;
    }
    inputs << child<QWidget>(&screen, QStringLiteral("Memo9"));
    return inputs;
}

// Inputs from examinationInputs are only line edits or plain text edits, so anything that is not a
// line edit is read as a plain text edit.
QString textOf(QWidget *input)
{
    if (auto *edit = qobject_cast<QLineEdit *>(input))
        return edit->text();
    return qobject_cast<QPlainTextEdit *>(input)->toPlainText();
}

} // namespace

class TestPolyclinicScreen : public QObject
{
    Q_OBJECT

private slots:
    // Makes Qt use its own widget-based dialogs instead of the platform's native ones.
    void initTestCase() { QApplication::setAttribute(Qt::AA_DontUseNativeDialogs); }

    void callingFromTheWorklist()
    {
        ClinicFixture clinic;
        Patient patient = ClinicRecords::registered();
        // 10000 days back gives about 27 years and 137 days. That is 27 years and 4 whole months,
        // the age the label must show further down.
        patient.DogumTarihi = clinic.clock.today().addDays(-10000);
        // 100 days is 14 weeks and 2 days (14 × 7 = 98), the text the pregnancy week field must
        // show.
        patient.GebelikTarihi = clinic.clock.today().addDays(-100);
        patient.HASTA_G = QStringLiteral("3");
        patient.MedeniHali = QStringLiteral("Evli");
        const qint64 no = ClinicRecords::patient(clinic.db(), patient);
        ClinicRecords::AdmissionRow visit;
        visit.patientNo = no;
        visit.name = QStringLiteral("AYŞE YILMAZ");
        visit.tc = patient.TCNo;
        visit.day = clinic.clock.today();
        visit.protocolNo = QStringLiteral("7000000001");
        visit.complaint = QStringLiteral("Kasık ağrısı");
        // The first admission is waiting. The second, inserted from the same row after its name,
        // protocol, status and queue are changed, is already done, so only one row is waiting.
        ClinicRecords::admission(clinic.db(), visit);
        visit.name = QStringLiteral("ZEYNEP KAYA");
        visit.protocolNo = QStringLiteral("7000000002");
        visit.status = Admission::Done;
        visit.queue = 2;
        ClinicRecords::admission(clinic.db(), visit);

        TFormPOLIKLINIK screen(clinic.context());
        screen.resize(1366, 768);
        screen.show();
        QVERIFY(QTest::qWaitForWindowExposed(&screen));
        auto *worklist = child<QTableView>(&screen, QStringLiteral("DBGrid6"));
        // The worklist opens filtered to waiting visits, so the done visit is not counted.
        QCOMPARE(worklist->model()->rowCount(), 1); // opens on the waiting patients
        QCOMPARE(child<QLabel>(&screen, QStringLiteral("satirSayisi"))->text(),
                 QStringLiteral("1"));
        // The badge follows the background poll.
        clinic.context().startPolling();
        // QTRY_COMPARE keeps retrying until the poll has updated the badge, because the poll does
        // not run at once.
        QTRY_COMPARE(child<BadgeButton>(&screen, QStringLiteral("bekleyenButton"))->badgeText(),
                     QStringLiteral("1"));
        // The "all" filter adds the done visit. Switching back to waiting leaves the waiting visit
        // in row 0 for the call below.
        child<QPushButton>(&screen, QStringLiteral("tumButton"))->click();
        QCOMPARE(worklist->model()->rowCount(), 2);
        child<QAbstractButton>(&screen, QStringLiteral("bekleyenButton"))->click();

        // A double-click on row 0, column 3, calls that patient, which fills the header labels and
        // both examination copies.
        doubleClickRow(worklist, 0, 3);
        QVERIFY(screen.state().HastaSecildi);
        QCOMPARE(child<QLabel>(&screen, QStringLiteral("protokolNo"))->text(),
                 QStringLiteral("7000000001"));
        QCOMPARE(child<QLabel>(&screen, QStringLiteral("adiSoyadi"))->text(),
                 QStringLiteral("AYŞE YILMAZ"));
        QCOMPARE(child<QLabel>(&screen, QStringLiteral("yas"))->text(),
                 QStringLiteral("27 Yıl 4 Ay "));
        QWidget *pregnancy = child<QWidget>(&screen, QStringLiteral("gebelikOrtak"));
        QWidget *gynaecology = child<QWidget>(&screen, QStringLiteral("jinekolojiOrtak"));
        QCOMPARE(child<QLineEdit>(pregnancy, QStringLiteral("g"))->text(), QStringLiteral("3"));
        QCOMPARE(child<QLineEdit>(gynaecology, QStringLiteral("g"))->text(), QStringLiteral("3"));
        QCOMPARE(child<QPlainTextEdit>(pregnancy, QStringLiteral("sMemo1"))->toPlainText(),
                 QStringLiteral("Kasık ağrısı"));
        QCOMPARE(child<QLineEdit>(pregnancy, QStringLiteral("haftaMetni"))->text(),
                 QStringLiteral("14 Haftalık 2 Günlük "));
        // The patient has a pregnancy date, so the S.A.T date box must hold a date rather than be
        // blank.
        QVERIFY(!child<BlankableDateEdit>(pregnancy, QStringLiteral("sat"))->isBlank());
        QCOMPARE(child<QPlainTextEdit>(&screen, QStringLiteral("Memo8"))->toPlainText(),
                 QStringLiteral("Kasık ağrısı"));

        // Typing into the gynaecology copy reaches the pregnancy copy.
        auto *gynaecologyG = child<QLineEdit>(gynaecology, QStringLiteral("g"));
        // selectAll before typing replaces the existing value rather than appending to it.
        gynaecologyG->setFocus();
        gynaecologyG->selectAll();
        QTest::keyClicks(gynaecologyG, "4");
        QCOMPARE(child<QLineEdit>(pregnancy, QStringLiteral("g"))->text(), QStringLiteral("4"));
        saveScreenshot(&screen, QStringLiteral("poliklinik"));

        // Closing with a patient called asks for confirmation. The Yes is queued first, and the
        // asked text is checked afterwards.
        clinic.prompter.answer({true});
        screen.close();
        QCOMPARE(clinic.prompter.lastText(),
                 QStringLiteral("Devam eden işleminiz Mevcut, Kapatmak İstediğinizden Emin "
                                "misiniz ?"));
    }

    // Everything typed or loaded for one patient is gone when the next is called, and when the
    // screen is cleared: every input is empty or holds the next patient's own data.
    void nothingStaysForTheNextPatient()
    {
        ClinicFixture clinic;
        const qint64 first = ClinicRecords::patient(clinic.db(), QStringLiteral("AYŞE"),
                                                    QStringLiteral("12345678901"));
        // At this point only the first patient exists, so the update gives a pregnancy date to her
        // alone. The second patient stays without one.
        clinic.db().exec(QStringLiteral("UPDATE Hastalar SET GebelikTarihi = '2025-11-30'"));
        const qint64 second = ClinicRecords::patient(clinic.db(), QStringLiteral("FATMA"),
                                                     QStringLiteral("10987654321"));
        for (const qint64 no : {first, second}) {
            ClinicRecords::AdmissionRow visit;
            visit.patientNo = no;
            visit.name = QStringLiteral("HASTA %1").arg(no);
            visit.day = clinic.clock.today();
            visit.protocolNo = QStringLiteral("700000000%1").arg(no);
            // Each visit gets a different queue place taken from its patient number.
            visit.queue = int(no);
            ClinicRecords::admission(clinic.db(), visit);
        }
        TFormPOLIKLINIK screen(clinic.context());
        screen.resize(1366, 768);
        screen.show();
        QVERIFY(QTest::qWaitForWindowExposed(&screen));
        auto *worklist = child<QTableView>(&screen, QStringLiteral("DBGrid6"));
        QCOMPARE(worklist->model()->rowCount(), 2);

        const auto fillEverything = [&screen] {
            const QList<QWidget *> inputs = examinationInputs(screen);
            // The lower bound makes sure the search for inputs really found the examination
            // fields, so the check in nothingLeft cannot pass on an empty list.
            QVERIFY(inputs.size() > 100);
            for (QWidget *input : inputs) {
                // Each text carries the marker plus the input's own name, so a failed check names
                // the input that kept old text.
                const QString text = QStringLiteral("ÖNCEKİ ") + input->objectName();
                if (auto *edit = qobject_cast<QLineEdit *>(input))
                    edit->setText(text);
                else
                    qobject_cast<QPlainTextEdit *>(input)->setPlainText(text);
            }
        };
        const auto nothingLeft = [&screen](const char *when) {
            for (QWidget *input : examinationInputs(screen))
                QVERIFY2(!textOf(input).contains(QStringLiteral("ÖNCEKİ")),
                         qPrintable(QLatin1String(when) + u' ' + input->objectName()));
        };

        doubleClickRow(worklist, 0, 3);
        // The first patient has a pregnancy date, so her S.A.T must be shown before the screen is
        // filled.
        QVERIFY(screen.state().pregnancySat.shown());
        fillEverything();
        // Calling another patient while one is selected asks first. The Yes must be queued before
        // the double-click.
        clinic.prompter.answer({true}); // "Seçilmiş Hastanız Mevcut, ..."
        doubleClickRow(worklist, 1, 3);
        QCOMPARE(screen.state().patientNo, second);
        nothingLeft("call");
        // The second patient has no pregnancy date, so this date box must come back blank rather
        // than keep the first patient's date.
        QVERIFY(child<BlankableDateEdit>(&screen, QStringLiteral("DateTimePicker10"))->isBlank());

        // The ultrasound report date of a patient without a S.A.T dates nothing.
        auto *reportDate = child<BlankableDateEdit>(&screen, QStringLiteral("DateTimePicker8"));
        // Any change to the report date is enough to trigger the recalculation. The field must
        // still stay empty.
        reportDate->setDate(reportDate->date().addDays(-3));
        QCOMPARE(child<QLineEdit>(&screen, QStringLiteral("sEdit54"))->text(), QString());

        fillEverything();
        // Clearing by the button must empty everything just as calling a new patient does.
        child<QPushButton>(&screen, QStringLiteral("temizleButton"))->click();
        nothingLeft("clear");
        clinic.prompter.answer({true});
        screen.close();
    }

    // The e-health and past-examination buttons are wired: without a called patient each says
    // so.
    void buttonsNeedACalledPatient()
    {
        ClinicFixture clinic;
        ClinicRecords::waitingVisit(clinic.db(), clinic.clock.today());
        TFormPOLIKLINIK screen(clinic.context());
        screen.resize(1366, 768);
        screen.show();
        QVERIFY(QTest::qWaitForWindowExposed(&screen));
        // The wording differs between buttons ("Seçin." and "Seçiniz."), and the texts are
        // compared exactly.
        const std::pair<const char *, const char *> buttons[] = {
            {"enabizButton", "Lütfen Önce Hasta Seçin."},
            {"enabizrecetem", "Lütfen Önce Hasta Seçin."},
            {"gebelikRaporuButton", "Lütfen Önce Hasta Seçiniz."},
            {"gecmisSilButton", "Lütfen Önce Hasta Seçiniz."}};
        for (const auto &[name, message] : buttons) {
            // The prompter is cleared before each click, so texts() holds only the message of the
            // button under test.
            clinic.prompter.clear();
            child<QAbstractButton>(&screen, QLatin1String(name))->click();
            QVERIFY2(clinic.prompter.texts() == QStringList(QString::fromUtf8(message)), name);
        }
        clinic.prompter.answer({true});
        screen.close();
    }

    // "Kabul" reports a failure with its code, as every handler of the screen does.
    void kabulNamesItsCode()
    {
        ClinicFixture clinic;
        TFormPOLIKLINIK screen(clinic.context());
        screen.resize(1366, 768);
        screen.show();
        QVERIFY(QTest::qWaitForWindowExposed(&screen));
        // The database is closed after the screen has loaded, so the query behind the click fails.
        // The message must carry the handler's code followed by the database's closed-connection
        // text.
        clinic.db().close();
        clinic.prompter.clear();
        child<QAbstractButton>(&screen, QStringLiteral("kabulButton"))->click();
        QCOMPARE(clinic.prompter.texts(),
                 QStringList(QStringLiteral("Bir hata oluştu(P0033): ") + Database::ClosedText));
        clinic.prompter.answer({true});
        screen.close();
    }

    // The commands on a past examination, through the real screens: first without a called
    // patient, then billed as the control visit from the row menu, then moved by the button to
    // the patient waiting; the screen starts afresh.
    void pastExaminationCommands()
    {
        ClinicFixture clinic;
        Database &db = clinic.db();
        const QDate today = clinic.clock.today();
        // This call leaves a waiting visit for today. Reusing its row with an earlier day, done
        // status and a new protocol adds a finished past visit for the same patient.
        ClinicRecords::AdmissionRow ayse = ClinicRecords::waitingVisit(db, today);
        ayse.day = today.addDays(-7);
        ayse.status = Admission::Done;
        ayse.protocolNo = QStringLiteral("7000000002");
        ClinicRecords::admission(db, ayse);
        // The past examination is billed as a plain examination with KONTROL 0. The control-visit
        // update below has to change this.
        const qint64 examination =
            ClinicRecords::examination(db, {{QStringLiteral("HASTA_NO"), ayse.patientNo},
                                            {QStringLiteral("TARIH"), QStringLiteral("2026-03-03")},
                                            {QStringLiteral("PROTOKOL_NO"), ayse.protocolNo},
                                            {QStringLiteral("FATURA_TIPI"), "Poliklinik Muayene"},
                                            {QStringLiteral("FATURA_HIZMET_NO"), 1},
                                            {QStringLiteral("KONTROL"), 0}});
        ClinicRecords::AdmissionRow fatma;
        fatma.tc = QStringLiteral("10987654321");
        fatma.patientNo = ClinicRecords::patient(db, QStringLiteral("FATMA"), fatma.tc);
        fatma.name = QStringLiteral("FATMA YILMAZ");
        fatma.day = today;
        fatma.protocolNo = QStringLiteral("7000000003");
        // Queue 2 puts the second patient after the first one's waiting visit.
        fatma.queue = 2;
        ClinicRecords::admission(db, fatma);

        TFormPOLIKLINIK screen(clinic.context());
        screen.resize(1366, 768);
        screen.show();
        QVERIFY(QTest::qWaitForWindowExposed(&screen));
        auto *transfer = child<QPushButton>(&screen, QStringLiteral("aktarButton"));
        auto *serviceUpdate = child<QPushButton>(&screen, QStringLiteral("hizmetGuncelleButton"));
        // With no patient called, both buttons must only prompt. Neither sub-window may open.
        transfer->click();
        serviceUpdate->click();
        QCOMPARE(clinic.prompter.texts(),
                 QStringList(2, QStringLiteral("Lütfen Önce Hasta Seçiniz.")));
        QVERIFY(!topLevel<TFormBEKLEYENLER>() && !topLevel<TFormTUTAREKLEME>());

        doubleClickRow(child<QTableView>(&screen, QStringLiteral("DBGrid6")), 0, 3);
        QCOMPARE(screen.state().patientNo, ayse.patientNo);
        auto *past = child<QTableView>(&screen, QStringLiteral("DBGrid4"));
        // The one past examination inserted above is the only row.
        QCOMPARE(past->model()->rowCount(), 1);
        QStringList menu;
        for (const QAction *action : past->actions())
            menu << action->text();
        QCOMPARE(menu, QStringList({"BAŞKA HASTAYA AKTAR", "HİZMET GÜNCELLE",
                                    "GEÇMİŞ MUAYENEYİ SİL", "SEÇİLİ HASTA GEBELİK RAPORU"}));
        // Action index 1 is "HİZMET GÜNCELLE" in the menu order checked above. It opens the amount
        // screen and disables the main screen while that is open.
        past->actions().at(1)->trigger();
        auto *update = topLevel<TFormTUTAREKLEME>();
        QVERIFY(update);
        QVERIFY(!screen.isEnabled());
        QCOMPARE(child<QLabel>(update, QStringLiteral("Label1"))->text(), ayse.protocolNo);
        auto *services = child<QComboBox>(update, QStringLiteral("sComboBox1"));
        services->setCurrentIndex(services->findText(QStringLiteral("Poliklinik Kontrol")));
        // setCurrentIndex does not emit activated, which Qt sends only for user picks. The signal
        // is emitted by hand so the update screen reacts as it would to a real choice.
        emit services->activated(services->currentIndex());
        child<QPushButton>(update, QStringLiteral("kaydetButton"))->click();
        QCOMPARE(clinic.prompter.lastText(),
                 QStringLiteral("İşleminiz Başarıyla Gerçekleştirildi."));
        // The main screen is enabled again only after the update window closes. QTRY waits for
        // that.
        QTRY_VERIFY(screen.isEnabled());
        QCOMPARE(past->model()->index(0, 5).data().toInt(), 1); // read again: a control visit

        // Two Yes answers are queued before the transfer starts, so each confirmation finds one
        // ready.
        clinic.prompter.answer({true, true});
        transfer->click();
        auto *waiting = topLevel<TFormBEKLEYENLER>();
        QVERIFY(waiting);
        QCOMPARE(child<QLabel>(waiting, QStringLiteral("ProtokolNo"))->text(), ayse.protocolNo);
        auto *targets = child<QTableView>(waiting, QStringLiteral("DBGrid6"));
        // The waiting list offers the other waiting patient as the transfer target.
        QCOMPARE(targets->model()->index(0, 3).data().toString(), fatma.name);
        doubleClickRow(targets, 0);
        QCOMPARE(clinic.prompter.lastText(),
                 QStringLiteral("İşleminiz Başarıyla gegrçkeleştirilmiştir."));
        QTRY_VERIFY(screen.isEnabled());
        QVERIFY(!topLevel<TFormBEKLEYENLER>());
        QVERIFY(!screen.state().HastaSecildi);
        // Patient number and protocol are joined in one query, so a single comparison proves that
        // both moved to the target patient's visit.
        QCOMPARE(db.scalar(QStringLiteral("SELECT HASTA_NO || ' ' || PROTOKOL_NO FROM "
                                          "MUAYENE_TAKIP WHERE MUAYENE_NO = ?"),
                           {examination})
                     .toString(),
                 QStringLiteral("%1 %2").arg(fatma.patientNo).arg(fatma.protocolNo));
        clinic.prompter.answer({true});
        screen.close();
    }

    // The worklist's day box takes a typed date like every date box of the program.
    void worklistDayIsTyped()
    {
        ClinicFixture clinic;
        ClinicRecords::waitingVisit(clinic.db(), QDate(2026, 3, 5));
        TFormPOLIKLINIK screen(clinic.context());
        screen.resize(1366, 768);
        screen.show();
        QVERIFY(QTest::qWaitForWindowExposed(&screen));
        // A click on the day, where the caret lands after its two digits, then the new day.
        auto *day = child<DateEdit>(&screen, QStringLiteral("tarihSecici"));
        // DateEdit converts to QLineEdit, so the click and the typing go straight to its text.
        QLineEdit *text = day;
        // x lands 2 pixels past the width of two digits, on the vertical middle. This puts the
        // caret just after the day, so the typed "05" replaces it.
        const QPoint onDay(text->fontMetrics().horizontalAdvance(QStringLiteral("10")) + 2,
                           text->height() / 2);
        QTest::mouseClick(text, Qt::LeftButton, {}, onDay);
        QTest::keyClicks(text, QStringLiteral("05"));
        QCOMPARE(day->date(), QDate(2026, 3, 5));
        // The typed day is the day of the seeded visit, so the worklist reloads with that one row.
        QCOMPARE(child<QTableView>(&screen, QStringLiteral("DBGrid6"))->model()->rowCount(), 1);
        clinic.prompter.answer({true});
        screen.close();
    }
};

// QTEST_MAIN builds the application and runs the private slots in order. The moc include is needed
// because the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(TestPolyclinicScreen)
#include "tst_polyclinicscreen.moc"
