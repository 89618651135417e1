/*
 * Opens the program's screens on whatever primary screen the run has and judges each through one
 * shared check(). check() saves a screenshot, requires the window to fit the available screen
 * area, and then applies rules picked by the window's name to forms, appointment slot buttons,
 * grid columns and least widths. ultrasoundTabReadable builds one admitted patient with a stored
 * report and inspects the polyclinic's tab in more depth. everyScreenFits fills the clinic with a
 * busy day, runs every opening EveryScreen lists, and then checks the login and menu windows.
 */
#include "ClinicFixture.h"
#include "ClinicRecords.h"
#include "EveryScreen.h"
#include "GuiTesting.h"
#include "Screenshots.h"
#include "app/TANAFORM.h"
#include "app/TMdiForm.h"
#include "db/AppointmentRepository.h"
#include "db/DetailedUltrasoundRepository.h"
#include "db/SmsLogRepository.h"
#include "screens/appointments/AppointmentWorkflow.h"
#include "screens/polyclinic/TFormPOLIKLINIK.h"
#include "ui/MeasurementEdit.h"
#include "ui/ScreenLauncher.h"
#include "ui/Theme.h"
#include "ui/TurkishUi.h"

#include <QApplication>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabWidget>
#include <QTableView>
#include <QTest>

// Every landed screen on the screen size this test runs with (CTest runs it at 1366×768 and at
// 1920×1080): each window fits the free screen area, and no grid column is narrower than its
// header text.
class TestScreenSizes : public QObject
{
    Q_OBJECT

private:
    // Counts the header titles that check() measures, across every test function run on this one
    // object; everyScreenFits requires more than 20, so the column rule cannot pass by measuring
    // nothing.
    int m_columnsChecked = 0;

    // A failing QVERIFY2 returns from check() only; the calling test function goes on with the
    // failure already recorded. name labels the screenshot and the messages, and it selects the
    // rules that apply to fixed screen names.
    void check(QWidget *window, const char *name)
    {
        // The screenshot name carries the full screen size, for example "TMdiForm-1366x768", so
        // each run size keeps its own pictures; the fit rule below uses the available area, which
        // leaves out the space the desktop reserves.
        const QSize screen = QGuiApplication::primaryScreen()->size();
        saveScreenshot(window, QStringLiteral("%1-%2x%3")
                                   .arg(QLatin1String(name))
                                   .arg(screen.width())
                                   .arg(screen.height()));
        const QRect room = QGuiApplication::primaryScreen()->availableGeometry();
        const QString windowName = QLatin1String(name);
        // Only the size is compared, not the position: a window is as wide as the available area
        // passes, and one pixel more fails.
        QVERIFY2(window->width() <= room.width() && window->height() <= room.height(),
                 qPrintable(QStringLiteral("%1: %2×%3 on %4×%5")
                                .arg(QLatin1String(name))
                                .arg(window->width())
                                .arg(window->height())
                                .arg(room.width())
                                .arg(room.height())));
        // An entry form takes the width of its tab (on a wide screen too).
        for (QGroupBox *form : window->findChildren<QGroupBox *>()) {
            // Applies only to visible group boxes that have a parent, inside windows whose
            // objectName starts with TFormInsanKaynaklari; the window's objectName is tested here,
            // not the name passed in.
            if (!form->isVisible() || !form->parentWidget() ||
                !window->objectName().startsWith(QLatin1String("TFormInsanKaynaklari")))
                continue;
            const int page = form->parentWidget()->width();
            // An integer form of 90%: a page 1000 px wide needs a box of at least 900 px (9000 >=
            // 9000).
            QVERIFY2(form->width() * 10 >= page * 9,
                     qPrintable(QStringLiteral("%1: %2 is %3 of %4 wide")
                                    .arg(QLatin1String(name), form->title())
                                    .arg(form->width())
                                    .arg(page)));
        }
        // A booked appointment slot shows its name whole.
        for (QPushButton *slot : window->findChildren<QPushButton *>()) {
            // A missing or empty adiSoyadi property passes. A set one must equal the button text
            // exactly, so any shortened or elided label fails.
            const QString booked = slot->property("adiSoyadi").toString();
            QVERIFY2(booked.isEmpty() || slot->text() == booked,
                     qPrintable(QStringLiteral("%1: %2 shows \"%3\"")
                                    .arg(QLatin1String(name), booked, slot->text())));
        }
        for (QTableView *grid : window->findChildren<QTableView *>()) {
            if (!grid->isVisible() || !grid->model())
                continue;
            // The drug catalogue's names are read whole: the strengths of one drug differ only
            // at their ends.
            int amoxiclav = 0;
            // The window name is part of the loop condition, so on every other window the body
            // runs zero times. On the drug catalogue, each first-column value with this prefix is
            // counted and measured.
            for (int row = 0;
                 windowName == QLatin1String("TFormilacListesi") && row < grid->model()->rowCount();
                 ++row) {
                const QModelIndex drug = grid->model()->index(row, 0);
                if (!drug.data().toString().startsWith(QStringLiteral("Amoksisilin + Klavulanik")))
                    continue;
                ++amoxiclav;
                // The first column must be at least as wide as the view's own size hint for that
                // cell.
                QVERIFY2(grid->horizontalHeader()->sectionSize(0) >=
                             grid->sizeHintForIndex(drug).width(),
                         qPrintable(QStringLiteral("%1 cut to %2")
                                        .arg(drug.data().toString())
                                        .arg(grid->horizontalHeader()->sectionSize(0))));
            }
            // Exactly three such rows must exist on the drug catalogue, so the measure above
            // cannot pass by finding none.
            QVERIFY(windowName != QLatin1String("TFormilacListesi") || amoxiclav == 3);
            // The worklist shows every column whole without scrolling sideways.
            if (grid->objectName() == QLatin1String("DBGrid6"))
                QVERIFY2(grid->horizontalScrollBar()->maximum() == 0,
                         qPrintable(QStringLiteral("%1: the worklist scrolls sideways by %2")
                                        .arg(QLatin1String(name))
                                        .arg(grid->horizontalScrollBar()->maximum())));
            // The SMS log shows its outcome column without scrolling sideways.
            if (grid->objectName() == QLatin1String("smsGecmisi")) {
                const QHeaderView *columns = grid->horizontalHeader();
                const int outcome = 4; // SONUÇ
                // Column 4 must lie wholly inside the viewport as it stands. A negative start
                // means it is scrolled off to the left. A start of 600 with a width of 200 in a
                // 900 px viewport ends at 800 and passes.
                QVERIFY2(columns->sectionViewportPosition(outcome) >= 0 &&
                             columns->sectionViewportPosition(outcome) +
                                     columns->sectionSize(outcome) <=
                                 grid->viewport()->width(),
                         qPrintable(QStringLiteral("%1: the SMS outcome lies at %2..%3 of %4")
                                        .arg(QLatin1String(name))
                                        .arg(columns->sectionViewportPosition(outcome))
                                        .arg(columns->sectionViewportPosition(outcome) +
                                             columns->sectionSize(outcome))
                                        .arg(grid->viewport()->width())));
            }
            const QHeaderView *header = grid->horizontalHeader();
            // Hidden columns, and columns whose header trims to empty, are neither measured nor
            // counted.
            for (int column = 0; column < grid->model()->columnCount(); ++column) {
                const QString title =
                    grid->model()->headerData(column, Qt::Horizontal).toString().trimmed();
                if (grid->isColumnHidden(column) || title.isEmpty())
                    continue;
                // horizontalAdvance gives the pixel width of the title text alone, in the header's
                // own font.
                const int needed = header->fontMetrics().horizontalAdvance(title);
                ++m_columnsChecked;
                QVERIFY2(header->sectionSize(column) >= needed,
                         qPrintable(QStringLiteral("%1 %2: \"%3\" %4 < %5")
                                        .arg(QLatin1String(name), grid->objectName(), title)
                                        .arg(header->sectionSize(column))
                                        .arg(needed)));
            }
        }
        // The catalogues and their entry dialogs use the room of a big screen.
        const double share = windowName == QLatin1String("TFormilacListesi") ||
                                     windowName == QLatin1String("TFormICDTESHIS")
                                 ? 0.6
                             : windowName.startsWith(QLatin1String("TFormYeni")) ? 0.35
                                                                                 : 0;
        // share is 0.6 for the drug and diagnosis catalogues, 0.35 for names starting with
        // TFormYeni, and 0 otherwise, where the rule always holds. On a 1366 px available area, a
        // catalogue needs 819.6, so at least 820 px.
        QVERIFY2(window->width() >= share * room.width(),
                 qPrintable(QStringLiteral("%1: %2 wide").arg(windowName).arg(window->width())));
    }

private slots:
    // As the program starts: Turkish, in the default theme.
    void initTestCase()
    {
        // Qt draws its own dialogs instead of the platform's, so any dialog a screen opens is a Qt
        // widget of this process.
        QApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
        TurkishUi::install(*QCoreApplication::instance());
        Theme::apply(QString());
    }

    // The detailed ultrasound tab of a called patient, with a stored report of long findings,
    // a weight far from the middle and a CRL that advises re-dating: every text is readable
    // (labels whole, measurement boxes as wide as they ask, a long finding shown from its
    // start), and a larger screen gives the boxes more room.
    void ultrasoundTabReadable()
    {
        ClinicFixture clinic;
        ClinicRecords::AdmissionRow visit;
        visit.tc = QStringLiteral("12345678901");
        visit.patientNo = ClinicRecords::patient(clinic.db(), QStringLiteral("AYŞE"), visit.tc);
        visit.name = QStringLiteral("AYŞE YILMAZ");
        visit.day = clinic.clock.today();
        visit.protocolNo = QStringLiteral("7000000001");
        visit.kind = 3; // opens on the detailed ultrasound
        ClinicRecords::admission(clinic.db(), visit);
        DetailedUltrasound report;
        report.HASTA_NO = visit.patientNo;
        report.PROTOKOL_NO = visit.protocolNo;
        report.TARIH = clinic.clock.today();
        report.SAT = clinic.clock.today().addDays(-88);
        const QString finding = QStringLiteral(
            "Lateral ventriküller normal genişlikte, serebellum ve sisterna magna olağan, "
            "posterior fossa açık");
        // The same long text goes into every listed column, so further down a box is recognised as
        // a finding box by holding exactly this text.
        for (const char *column :
             {"BEYIN", "KAFA", "DUDAK", "BURUN", "KALP", "AKCIGER", "ABDOMEN", "OMURGA",
              "EKSTREMITE", "GENITAL", "PLASENTA_LOKALIZOSYONU", "PLASENTA_GRADE", "AFI", "RISK",
              "ANOMALILER", "IKIZCOGUL_GEBELIK"})
            report.texts.insert(QLatin1String(column), finding);
        report.texts.insert(QStringLiteral("CRL"), QStringLiteral("45"));
        report.texts.insert(QStringLiteral("EFW"), QStringLiteral("95"));
        report.texts.insert(QStringLiteral("BPD"), QStringLiteral("21,5"));
        // Saved before the screen exists, so what the tab shows comes from the stored report.
        DetailedUltrasoundRepository(clinic.db()).save(report);

        auto *screen = new TFormPOLIKLINIK(clinic.context());
        ScreenLauncher::open(screen, nullptr, ScreenLauncher::Show::Maximized);
        QVERIFY(QTest::qWaitForWindowExposed(screen));
        // Double-clicks row 0, column 3 of the worklist; the next line confirms through
        // HastaSecildi that a patient is then selected.
        GuiTesting::doubleClickRow(GuiTesting::child<QTableView>(screen, QStringLiteral("DBGrid6")),
                                   0, 3);
        QVERIFY(screen->state().HastaSecildi);
        QWidget *tab = GuiTesting::child<QWidget>(screen, QStringLiteral("tabDetayliUsg"));
        QVERIFY(tab->isVisible());
        QTest::qWait(1);
        check(screen, "TFormPOLIKLINIK-detayli-usg");

        for (QLabel *label : tab->findChildren<QLabel *>()) {
            // Word-wrapped labels may break their text and are skipped. A label with explicit line
            // breaks is measured line by line against its contents width.
            if (!label->isVisible() || label->wordWrap())
                continue;
            for (const QString &line : label->text().split(u'\n')) {
                const int needed = label->fontMetrics().horizontalAdvance(line);
                QVERIFY2(label->contentsRect().width() >= needed,
                         qPrintable(QStringLiteral("%1: \"%2\" %3 < %4")
                                        .arg(label->objectName(), line)
                                        .arg(label->contentsRect().width())
                                        .arg(needed)));
            }
        }
        int measurements = 0;
        // The least width for a finding box: 24 'x' characters in the tab's font.
        const int readable = QFontMetrics(tab->font()).horizontalAdvance(QString(24, u'x'));
        for (QLineEdit *box : tab->findChildren<QLineEdit *>()) {
            if (!box->isVisible())
                continue;
            // Every visible box, measurement or text, must be at least as wide as its own minimum
            // size hint.
            QVERIFY2(box->width() >= box->minimumSizeHint().width(),
                     qPrintable(QStringLiteral("%1: %2 < %3")
                                    .arg(box->objectName())
                                    .arg(box->width())
                                    .arg(box->minimumSizeHint().width())));
            // Measurement boxes are counted and get no further check; exactly six visible ones
            // must be on the tab.
            if (qobject_cast<MeasurementEdit *>(box)) {
                ++measurements;
                continue;
            }
            // Only boxes holding the stored finding get the width and cursor checks.
            if (box->text() != finding)
                continue;
            // A finding longer than its box shows its beginning, in a box of some width.
            QVERIFY2(box->width() >= readable, qPrintable(QStringLiteral("%1: %2 < %3")
                                                              .arg(box->objectName())
                                                              .arg(box->width())
                                                              .arg(readable)));
            // A cursor at position 0 keeps the text scrolled to its start, so the box shows the
            // finding's beginning.
            QVERIFY2(box->cursorPosition() == 0, qPrintable(box->objectName()));
        }
        QCOMPARE(measurements, 6);
        // Scrolls the tab until the widget sEdit93 is in view, so the second screenshot and check
        // see it scrolled there.
        GuiTesting::child<QScrollArea>(screen, QStringLiteral("usgScroll"))
            ->ensureWidgetVisible(GuiTesting::child<QWidget>(screen, QStringLiteral("sEdit93")));
        check(screen, "TFormPOLIKLINIK-detayli-usg-bulgular");
        // Closing asks one question. The fixture's destructor fails on an unanswered question and
        // on a leftover answer, so exactly one Yes is queued first.
        clinic.prompter.answer({true});
        screen->close();
    }

    void everyScreenFits()
    {
        ClinicFixture clinic;
        const EveryScreen screens(clinic);
        // A busy day: the worklist scrolls down, and its longest names and ages must leave the
        // T.C. numbers and dates whole.
        for (int queue = 2; queue <= 40; ++queue) {
            ClinicRecords::AdmissionRow busy;
            busy.name = QStringLiteral("GÜLŞEN ÇİĞDEM KARAKOÇOĞLU");
            busy.tc = QStringLiteral("%1").arg(20000000000LL + queue);
            busy.patientNo = ClinicRecords::patient(clinic.db(), busy.name, busy.tc);
            busy.day = clinic.clock.today();
            busy.protocolNo = QString::number(7000000001LL + queue);
            busy.queue = queue;
            busy.age = QStringLiteral("38 Yıl 11 Ay");
            busy.status = queue % 3 ? Admission::Waiting : QStringLiteral("Kontrol");
            ClinicRecords::admission(clinic.db(), busy);
        }
        // A busy day in the appointment book, with long names.
        Appointment appointment;
        appointment.TARIH = clinic.clock.today();
        appointment.TELEFON = QStringLiteral("05321234567");
        appointment.SIKAYET = QStringLiteral("GEBELİK KONTROLÜ");
        // The step is 2 after a multiple of 3 and 1 otherwise: 2, 3, 5, 6, 8, 9, …, 26, 27. That
        // books 18 slots and leaves every slot of the form 3k+1 free. Odd slots get the long name,
        // and one Appointment value is reused with only its name and time changed.
        for (int slot = 2; slot <= 28; slot += slot % 3 ? 1 : 2) {
            appointment.HastaAdISOYADI = slot % 2 ? QStringLiteral("GÜLŞEN ÇİĞDEM KARAKOÇOĞLU")
                                                  : QStringLiteral("AYŞE YILMAZ");
            appointment.SAAT = AppointmentWorkflow::slotTime(slot);
            AppointmentRepository(clinic.db()).book(appointment);
        }
        // SMS sent and refused, with long outcomes.
        for (const char *outcome :
             {"SMS : OK 200", "SMS gönderilemedi: SMS sunucusu isteği kabul etmedi. SMS : "
                              "Internal Server Error 500"})
            SmsLogRepository(clinic.db())
                .add({clinic.clock.now(), QStringLiteral("RANDEVU"), appointment.TELEFON,
                      QStringLiteral("Sayın AYŞE YILMAZ, Randevunuz başarıyla oluşturuldu."),
                      QString::fromUtf8(outcome), 200});
        // Each opening is created, shown the way it asks, checked and closed; qWait(1) after the
        // close lets events run before the next window opens.
        for (const EveryScreen::Opening &opening : screens.openings()) {
            QWidget *screen = opening.create(clinic.context());
            ScreenLauncher::open(screen, nullptr, opening.show);
            QVERIFY(QTest::qWaitForWindowExposed(screen));
            check(screen, opening.name);
            if (opening.asksOnClose)
                clinic.prompter.answer({true}); // "close this screen?"
            screen->close();
            QTest::qWait(1);
        }

        TMdiForm login(clinic.context());
        login.show();
        QVERIFY(QTest::qWaitForWindowExposed(&login));
        check(&login, "TMdiForm");
        TANAFORM menu(
            clinic.context(), [] {}, &login);
        menu.showOnScreen();
        QVERIFY(QTest::qWaitForWindowExposed(&menu));
        check(&menu, "TANAFORM");
        // The count covers both test functions, since QTest runs them on this one object.
        QVERIFY2(m_columnsChecked > 20, qPrintable(QString::number(m_columnsChecked)));
    }
};

// QTEST_MAIN builds the application object and runs the private slots in declaration order,
// initTestCase first.
QTEST_MAIN(TestScreenSizes)
#include "tst_screensizes.moc"
