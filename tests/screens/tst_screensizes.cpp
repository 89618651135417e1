#include "ClinicFixture.h"
#include "ClinicRecords.h"
#include "EveryScreen.h"
#include "Screenshots.h"
#include "app/TANAFORM.h"
#include "app/TMdiForm.h"
#include "db/AppointmentRepository.h"
#include "db/SmsLogRepository.h"
#include "screens/appointments/AppointmentWorkflow.h"
#include "ui/Theme.h"
#include "ui/TurkishUi.h"

#include <QApplication>
#include <QGroupBox>
#include <QHeaderView>
#include <QPushButton>
#include <QScreen>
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
    int m_columnsChecked = 0;

    void check(QWidget *window, const char *name)
    {
        const QSize screen = QGuiApplication::primaryScreen()->size();
        saveScreenshot(window, QStringLiteral("%1-%2x%3")
                                   .arg(QLatin1String(name))
                                   .arg(screen.width())
                                   .arg(screen.height()));
        const QRect room = QGuiApplication::primaryScreen()->availableGeometry();
        QVERIFY2(window->width() <= room.width() && window->height() <= room.height(),
                 qPrintable(QStringLiteral("%1: %2×%3 on %4×%5")
                                .arg(QLatin1String(name))
                                .arg(window->width())
                                .arg(window->height())
                                .arg(room.width())
                                .arg(room.height())));
        // An entry form takes the width of its tab (on a wide screen too).
        for (QGroupBox *form : window->findChildren<QGroupBox *>()) {
            if (!form->isVisible() || !form->parentWidget() ||
                !window->objectName().startsWith(QLatin1String("TFormInsanKaynaklari")))
                continue;
            const int page = form->parentWidget()->width();
            QVERIFY2(form->width() * 10 >= page * 9,
                     qPrintable(QStringLiteral("%1: %2 is %3 of %4 wide")
                                    .arg(QLatin1String(name), form->title())
                                    .arg(form->width())
                                    .arg(page)));
        }
        // A booked appointment slot shows its name whole.
        for (QPushButton *slot : window->findChildren<QPushButton *>()) {
            const QString booked = slot->property("adiSoyadi").toString();
            QVERIFY2(booked.isEmpty() || slot->text() == booked,
                     qPrintable(QStringLiteral("%1: %2 shows \"%3\"")
                                    .arg(QLatin1String(name), booked, slot->text())));
        }
        for (QTableView *grid : window->findChildren<QTableView *>()) {
            if (!grid->isVisible() || !grid->model())
                continue;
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
            for (int column = 0; column < grid->model()->columnCount(); ++column) {
                const QString title =
                    grid->model()->headerData(column, Qt::Horizontal).toString().trimmed();
                if (grid->isColumnHidden(column) || title.isEmpty())
                    continue;
                const int needed = header->fontMetrics().horizontalAdvance(title);
                ++m_columnsChecked;
                QVERIFY2(header->sectionSize(column) >= needed,
                         qPrintable(QStringLiteral("%1 %2: \"%3\" %4 < %5")
                                        .arg(QLatin1String(name), grid->objectName(), title)
                                        .arg(header->sectionSize(column))
                                        .arg(needed)));
            }
        }
    }

private slots:
    // As the program starts: Turkish, in the default theme.
    void initTestCase()
    {
        QApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
        TurkishUi::install(*QCoreApplication::instance());
        Theme::apply(QString());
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
        QVERIFY2(m_columnsChecked > 20, qPrintable(QString::number(m_columnsChecked)));
    }
};

QTEST_MAIN(TestScreenSizes)
#include "tst_screensizes.moc"
