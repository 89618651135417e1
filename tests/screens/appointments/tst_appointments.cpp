/*
 * Tests the appointment book at three levels: slot arithmetic on its own, AppointmentWorkflow
 * against a fresh ClinicFixture database, and the TFormRANDEVU calendar with its
 * TFormRANDEVUGERCEK booking dialog driven through their widgets. Each test builds its own
 * ClinicFixture, so no rows or settings carry over between tests. The fixture's prompter records
 * the last message shown, and its answers to confirmations must be queued with answer() before the
 * action that asks. The last test sends a real HTTP request to a TestGateway on localhost.
 */
#include "ClinicFixture.h"
#include "GuiTesting.h"
#include "Screenshots.h"
#include "TestGateway.h"
#include "TypeText.h"
#include "core/DateText.h"
#include "db/AppointmentRepository.h"
#include "db/SmsSettingsRepository.h"
#include "screens/appointments/AppointmentWorkflow.h"
#include "screens/appointments/SmsSender.h"
#include "screens/appointments/TFormRANDEVU.h"
#include "screens/appointments/TFormRANDEVUGERCEK.h"
#include "ui/PhoneEdit.h"

#include <QCalendarWidget>
#include <QCheckBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

// The appointment book: the day's slots, booking, changing and cancelling, one booking per
// slot across workstations, and the calendar screen.
using GuiTesting::child;
using GuiTesting::topLevel;

class TestAppointments : public QObject
{
    Q_OBJECT

    static Appointment booking(const QString &time, const QString &name = QStringLiteral("AYŞE"))
    {
        // Every booking falls on 10 March 2026 with the same phone and complaint; tests vary only
        // the time and the name.
        Appointment appointment;
        appointment.HastaAdISOYADI = name;
        appointment.TARIH = QDate(2026, 3, 10);
        appointment.SAAT = time;
        appointment.TELEFON = QStringLiteral("05321234567");
        appointment.SIKAYET = QStringLiteral("KONTROL");
        return appointment;
    }

    // Counts every row of the table whatever its date or AKTIFLIK, so a cancellation shows up as a
    // drop in this number.
    static int rows(ClinicFixture &clinic)
    {
        return clinic.db().scalar(QStringLiteral("SELECT count(*) FROM RANDEVUGERCEK")).toInt();
    }

private slots:
    // Keeps any dialog a Qt widget, so that topLevel and child can find and drive it.
    void initTestCase() { QApplication::setAttribute(Qt::AA_DontUseNativeDialogs); }

    // Slots are numbered from 1 in half-hour steps from 08:00: slot n is 08:00 plus (n-1)×30
    // minutes, e.g. 13 gives 08:00 + 6 h = 14:00 and 28 gives 21:30.
    void slotTimes_data()
    {
        QTest::addColumn<int>("slot");
        QTest::addColumn<QString>("time");
        QTest::newRow("first") << 1 << "08:00";
        QTest::newRow("second") << 2 << "08:30";
        QTest::newRow("ten") << 5 << "10:00";
        QTest::newRow("afternoon") << 13 << "14:00";
        QTest::newRow("evening") << 21 << "18:00";
        QTest::newRow("last") << 28 << "21:30";
    }
    void slotTimes()
    {
        QFETCH(int, slot);
        QFETCH(QString, time);
        // Checked both ways, so slotTime and slotOf must stay inverses of each other.
        QCOMPARE(AppointmentWorkflow::slotTime(slot), time);
        QCOMPARE(AppointmentWorkflow::slotOf(time), slot);
    }

    // Rows outside the slots are never shown; of two rows in one slot the later shows.
    void aDaysSlots()
    {
        ClinicFixture clinic;
        Database &db = clinic.db();
        const auto raw = [&db](const QString &time, const QString &name) {
            db.insert(QStringLiteral("RANDEVUGERCEK"),
                      {{QStringLiteral("HastaAdISOYADI"), name},
                       {QStringLiteral("TARIH"), DateText::toSqlDate(QDate(2026, 3, 10))},
                       {QStringLiteral("SAAT"), time}});
        };
        // An empty day still gives all 28 slots, each default-constructed.
        QCOMPARE(AppointmentWorkflow::daySlots(AppointmentRepository(db).day(QDate(2026, 3, 10))),
                 QList<AppointmentWorkflow::Slot>(28));
        // 07:30 lies before slot 1, so this row must not appear anywhere.
        raw(QStringLiteral("07:30"), QStringLiteral("ERKEN"));
        raw(QStringLiteral("21:30"), QStringLiteral("SON"));
        raw(QStringLiteral("10:30"), QStringLiteral("ÖNCE"));
        raw(QStringLiteral("10:30"), QStringLiteral("SONRA"));
        const QList<AppointmentWorkflow::Slot> shownSlots =
            AppointmentWorkflow::daySlots(AppointmentRepository(db).day(QDate(2026, 3, 10)));
        QStringList names;
        for (const AppointmentWorkflow::Slot &slot : shownSlots)
            names << slot.name;
        // 21:30 is slot 28, at index 27; 10:30 is slot 6, at index 5.
        QStringList expected(28);
        expected[27] = QStringLiteral("SON");
        expected[5] = QStringLiteral("SONRA");
        QCOMPARE(names, expected);
    }

    void checksBeforeSaving_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("phone");
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("result");
        // The enum is stored as an int so that it can be a data column.
        const int refused = int(AppointmentWorkflow::Result::Refused);
        const int phone = int(AppointmentWorkflow::Result::FocusPhone);
        // A name of only a space counts as empty.
        QTest::newRow("no name") << " "
                                 << "05321234567"
                                 << "Hasta Adı Boş Olamaz." << refused;
        QTest::newRow("no phone") << "AYŞE"
                                  << ""
                                  << "Telefon Numarası Boş Olamaz." << phone;
        // "05" alone is taken as the untouched prefix and gets its own message.
        QTest::newRow("phone untouched") << "AYŞE"
                                         << "05"
                                         << "Hasta Telefon Numarası Boş olamaz." << phone;
        QTest::newRow("seven digits")
            << "AYŞE"
            << "0532123"
            << "Hasta Telefon Numarasını tam ve eksiksiz doldurunuz." << phone;
    }
    void checksBeforeSaving()
    {
        QFETCH(QString, name);
        QFETCH(QString, phone);
        QFETCH(QString, message);
        QFETCH(int, result);
        ClinicFixture clinic;
        Appointment appointment = booking(QStringLiteral("09:00"), name);
        appointment.TELEFON = phone;
        // Each case is refused before anything is written.
        QCOMPARE(int(AppointmentWorkflow(clinic.context()).save(appointment)), result);
        QCOMPARE(clinic.prompter.lastText(), message);
        QCOMPARE(rows(clinic), 0);
    }

    void bookChangeCancel()
    {
        ClinicFixture clinic;
        AppointmentWorkflow workflow(clinic.context());
        Appointment appointment = booking(QStringLiteral("10:30"));
        // The first save inserts the row and fills in appointment.ID; the second save, having an
        // ID, updates that row.
        QCOMPARE(workflow.save(appointment), AppointmentWorkflow::Result::Stored);
        QCOMPARE(clinic.prompter.lastText(), QStringLiteral("Randevu başarıyla oluşturuldu."));
        QVERIFY(appointment.ID > 0);
        appointment.ACIKLAMA = QStringLiteral("İLK GELİŞ");
        QCOMPARE(workflow.save(appointment), AppointmentWorkflow::Result::Stored);
        QCOMPARE(clinic.prompter.lastText(), QStringLiteral("Randevu başarıyla Güncellendi."));
        QCOMPARE(AppointmentRepository(clinic.db()).find(appointment.ID)->ACIKLAMA,
                 QStringLiteral("İLK GELİŞ"));
        // An update leaves the row active.
        QCOMPARE(clinic.db()
                     .scalar(QStringLiteral("SELECT AKTIFLIK FROM RANDEVUGERCEK WHERE ID = ?"),
                             {appointment.ID})
                     .toInt(),
                 1);

        // A refused confirmation keeps the row and returns no appointment.
        clinic.prompter.answer({false});
        QVERIFY(!workflow.cancel(appointment.ID));
        QCOMPARE(rows(clinic), 1);
        clinic.prompter.answer({true});
        // The removed booking comes back with its fields, here checked through its phone.
        const std::optional<Appointment> removed = workflow.cancel(appointment.ID);
        QVERIFY(removed);
        QCOMPARE(removed->TELEFON, QStringLiteral("05321234567"));
        QCOMPARE(rows(clinic), 0);
        // Changing a booking that another workstation cancelled meanwhile is refused.
        QCOMPARE(workflow.save(appointment), AppointmentWorkflow::Result::Stale);
        QCOMPARE(rows(clinic), 0);
    }

    // Two workstations booking one slot: the second is told and its booking not written.
    void oneBookingPerSlot()
    {
        ClinicFixture clinic;
        // A second connection acts as another workstation writing to the same database.
        const std::unique_ptr<Database> other = clinic.openSecondConnection();
        QVERIFY(AppointmentRepository(*other).book(
            booking(QStringLiteral("11:00"), QStringLiteral("FATMA"))));
        Appointment mine = booking(QStringLiteral("11:00"));
        // The slot is already taken by the other connection's row, so this insert is refused as
        // Stale, not stored.
        QCOMPARE(AppointmentWorkflow(clinic.context()).save(mine),
                 AppointmentWorkflow::Result::Stale);
        QCOMPARE(clinic.prompter.lastText(),
                 QStringLiteral("Bu saate az önce başka bir istasyondan randevu verildi. Lütfen "
                                "başka bir saat seçiniz."));
        QCOMPARE(rows(clinic), 1);
        // The row from the other workstation is the one kept.
        QCOMPARE(AppointmentRepository(clinic.db()).day(QDate(2026, 3, 10)).first().HastaAdISOYADI,
                 QStringLiteral("FATMA"));
    }

    void smsTexts()
    {
        ClinicFixture clinic;
        SmsSettings settings;
        settings.SMS_RANDEVU_KAYIT = QStringLiteral("Randevunuz başarıyla oluşturuldu.");
        settings.SMS_RANDEVU_YAKLASTI = QStringLiteral("Randevunuz iptal edilmiştir.");
        SmsSettingsRepository(clinic.db()).save(settings);
        AppointmentWorkflow workflow(clinic.context());
        // AKTIFLIK is left unset, so SMS stays off even though its texts are present.
        QVERIFY(!workflow.smsEnabled());
        const Appointment appointment = booking(QStringLiteral("10:30"));
        // The booking text is the name, a comma, the template, then "Randevu:" with the date as
        // dd.MM.yyyy and the time; the cancellation text carries no date.
        QCOMPARE(workflow.bookingSms(appointment),
                 QStringLiteral("AYŞE, Randevunuz başarıyla oluşturuldu. Randevu: 10.03.2026 - "
                                "10:30"));
        QCOMPARE(workflow.cancellationSms(appointment),
                 QStringLiteral("AYŞE, Randevunuz iptal edilmiştir."));
    }

    // The calendar through its screens: a booked day is drawn, a free slot booked, a booked
    // slot cancelled; without SMS the switch is hidden.
    void calendarScreen()
    {
        // 16:00 is slot 17, and 08:00, 09:30, 14:00 and 21:30 are slots 1, 4, 13 and 28; button
        // sBitBtnN shows slot N.
        ClinicFixture clinic;
        AppointmentRepository(clinic.db())
            .book(booking(QStringLiteral("16:00"), QStringLiteral("AYŞE & <KAYA>")));
        for (const char *time : {"08:00", "09:30", "14:00", "21:30"})
            AppointmentRepository(clinic.db())
                .book(booking(QString::fromLatin1(time), QStringLiteral("GÜLŞEN ÇİĞDEM KARAKOÇ")));
        TFormRANDEVU calendar(clinic.context());
        // A fixed size keeps the screenshot the same from run to run.
        calendar.resize(1366, 740);
        calendar.show();
        QVERIFY(QTest::qWaitForWindowExposed(&calendar));
        QCOMPARE(child<QPushButton>(&calendar, QStringLiteral("sBitBtn4"))->text(),
                 QStringLiteral("GÜLŞEN ÇİĞDEM KARAKOÇ"));
        // The tooltip holds the name and the complaint on two lines.
        QCOMPARE(child<QPushButton>(&calendar, QStringLiteral("sBitBtn4"))->toolTip(),
                 QStringLiteral("GÜLŞEN ÇİĞDEM KARAKOÇ\nKONTROL"));
        QCOMPARE(child<QPushButton>(&calendar, QStringLiteral("sBitBtn28"))->text(),
                 QStringLiteral("GÜLŞEN ÇİĞDEM KARAKOÇ"));
        // "&" is shown as typed, not taken for a shortcut key.
        QCOMPARE(child<QPushButton>(&calendar, QStringLiteral("sBitBtn17"))->text(),
                 QStringLiteral("AYŞE && <KAYA>"));
        saveScreenshot(&calendar, QStringLiteral("randevu-sistemi"));

        // Another day and back.
        auto *month = child<QCalendarWidget>(&calendar, QStringLiteral("sMonthCalendar1"));
        // 11 March has no bookings; returning to the 10th must redraw the buttons from the
        // database.
        month->setSelectedDate(QDate(2026, 3, 11));
        QCOMPARE(child<QPushButton>(&calendar, QStringLiteral("sBitBtn4"))->text(), QString());
        month->setSelectedDate(QDate(2026, 3, 10));
        QCOMPARE(child<QPushButton>(&calendar, QStringLiteral("sBitBtn4"))->text(),
                 QStringLiteral("GÜLŞEN ÇİĞDEM KARAKOÇ"));

        // A free slot, opened from the keyboard.
        auto *first = child<QPushButton>(&calendar, QStringLiteral("sBitBtn1"));
        // The Right key moves focus from slot 1 to slot 2 (08:30), and Return opens that slot's
        // dialog.
        first->setFocus();
        QTest::keyClick(first, Qt::Key_Right);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        auto *dialog = topLevel<TFormRANDEVUGERCEK>();
        QVERIFY(dialog);
        // The calendar stays disabled while the dialog is open.
        QVERIFY(!calendar.isEnabled());
        // The fixture has no SMS set up, so the SMS switch is hidden; a new booking also has no
        // cancel button.
        QVERIFY(!child<QCheckBox>(dialog, QStringLiteral("sSlider2"))->isVisible());
        QVERIFY(!child<QPushButton>(dialog, QStringLiteral("Button4"))->isVisible());
        typeText(child<QLineEdit>(dialog, QStringLiteral("Edit1")), QStringLiteral("zeynep"));
        auto *phone = child<PhoneEdit>(dialog, QStringLiteral("Edit2"));
        // Saving with an empty phone is refused and focus moves to the phone field.
        child<QPushButton>(dialog, QStringLiteral("Button2"))->click();
        QCOMPARE(clinic.prompter.lastText(), QStringLiteral("Telefon Numarası Boş Olamaz."));
        QCOMPARE(dialog->focusWidget(), phone);
        // A phone typed with spaces is accepted; the name typed in lower case appears in upper
        // case on the button.
        typeText(phone, QStringLiteral("0532 123 45 67"));
        child<QPushButton>(dialog, QStringLiteral("Button2"))->click();
        QCOMPARE(clinic.prompter.lastText(), QStringLiteral("Randevu başarıyla oluşturuldu."));
        // The calendar is enabled again only after the dialog has closed, hence the wait.
        QTRY_VERIFY(calendar.isEnabled());
        QCOMPARE(child<QPushButton>(&calendar, QStringLiteral("sBitBtn2"))->text(),
                 QStringLiteral("ZEYNEP"));

        // The booked slot: changed to "İPTAL".
        child<QPushButton>(&calendar, QStringLiteral("sBitBtn2"))->click();
        // A booked slot opens the dialog in update mode, with the stored phone as bare digits.
        dialog = topLevel<TFormRANDEVUGERCEK>();
        QVERIFY(dialog);
        QCOMPARE(child<QPushButton>(dialog, QStringLiteral("Button2"))->text(),
                 QStringLiteral("GÜNCELLE"));
        QCOMPARE(child<PhoneEdit>(dialog, QStringLiteral("Edit2"))->phoneText(),
                 QStringLiteral("05321234567"));
        saveScreenshot(dialog, QStringLiteral("randevu"));
        // The "yes" to the cancel question is queued before Button4 asks it.
        clinic.prompter.answer({true});
        child<QPushButton>(dialog, QStringLiteral("Button4"))->click();
        QTRY_VERIFY(calendar.isEnabled());
        QCOMPARE(child<QPushButton>(&calendar, QStringLiteral("sBitBtn2"))->text(), QString());
        // The five rows booked at the start remain; only ZEYNEP's is gone.
        QCOMPARE(rows(clinic), 5);
        // Every queued answer was used.
        QCOMPARE(clinic.prompter.unansweredQuestions(), 0);
    }

    // An SMS whose answer is still on its way when the calendar is closed is concluded all the
    // same: the user is told the gateway's answer and the send log keeps it.
    void smsOutlivesTheCalendar()
    {
        ClinicFixture clinic;
        // Late answers 200 OK half a second after the request, so the reply arrives after the
        // calendar has been deleted.
        TestGateway gateway(TestGateway::Late, "OK");
        SmsSettings settings;
        settings.API_KUL_NO = QStringLiteral("12345");
        settings.API_KUL_ADI = QStringLiteral("klinik");
        settings.API_SIFRE = QStringLiteral("gizli");
        settings.ORGINATOR = QStringLiteral("KORVELA");
        settings.SMS_RANDEVU_KAYIT = QStringLiteral("Randevunuz başarıyla oluşturuldu.");
        settings.AKTIFLIK = true;
        settings.API_SUNUCU = gateway.host();
        SmsSettingsRepository(clinic.db()).save(settings);
        auto *calendar = new TFormRANDEVU(clinic.context());
        calendar->show();
        QVERIFY(QTest::qWaitForWindowExposed(calendar));
        // Senders are found as children of the application, not of the calendar; each is told the
        // network is reachable.
        for (SmsSender *sender : QCoreApplication::instance()->findChildren<SmsSender *>())
            sender->setReachability([] { return true; });

        child<QPushButton>(calendar, QStringLiteral("sBitBtn1"))->click();
        auto *dialog = topLevel<TFormRANDEVUGERCEK>();
        QVERIFY(dialog);
        // With AKTIFLIK on, the SMS switch starts checked.
        QVERIFY(child<QCheckBox>(dialog, QStringLiteral("sSlider2"))->isChecked());
        typeText(child<QLineEdit>(dialog, QStringLiteral("Edit1")), QStringLiteral("zeynep"));
        typeText(child<PhoneEdit>(dialog, QStringLiteral("Edit2")),
                 QStringLiteral("0532 123 45 67"));
        child<QPushButton>(dialog, QStringLiteral("Button2"))->click();
        // The request has reached the gateway; deleting the calendar now happens before the 500 ms
        // answer.
        QTRY_COMPARE_WITH_TIMEOUT(gateway.requests.size(), 1, 10000);
        delete calendar;

        // The result reads "SMS :", then the gateway's reason, then its status.
        const QString sent = QStringLiteral("SMS : OK 200");
        QTRY_COMPARE_WITH_TIMEOUT(
            clinic.db().scalar(QStringLiteral("SELECT SONUC FROM SMS_GECMISI")).toString(), sent,
            20000);
        QCOMPARE(clinic.prompter.lastText(), sent);
        // Each sender goes away once it has concluded.
        QTRY_VERIFY(QCoreApplication::instance()->findChildren<SmsSender *>().isEmpty());
    }
};

// A Q_OBJECT class defined in a .cpp needs its moc output included after it.
QTEST_MAIN(TestAppointments)
#include "tst_appointments.moc"
