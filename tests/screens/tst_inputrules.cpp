/*
 * Opens each screen listed by EveryScreen and drives its input boxes with typed keys and pastes.
 * Date, time, money, telephone and short-text boxes must take or refuse input by the rule of their
 * kind, and say what was refused or cut. checkScreen finds the boxes by type and hands each to the
 * check for its kind. The check tallies in m_checked how many of each kind were met, and the sweep
 * compares those counts with minimums at the end. The later tests follow single cases from typing
 * to storage: a payment, an expense total for a typed day, an appointment phone and a long chat
 * message.
 */
#include "ClinicFixture.h"
#include "ClinicRecords.h"
#include "EveryScreen.h"
#include "GuiTesting.h"
#include "TypeText.h"
#include "core/PhoneNumber.h"
#include "db/AppointmentRepository.h"
#include "db/ExpenseRepository.h"
#include "db/LedgerRepository.h"
#include "screens/accounts/LedgerWorkflow.h"
#include "screens/accounts/TFormODEMECIZELGESI.h"
#include "screens/accounts/TFormODEMEYAP.h"
#include "screens/appointments/TFormRANDEVUGERCEK.h"
#include "screens/chat/TFormCHAT.h"
#include "screens/expenses/TFormMasraflarGiderler.h"
#include "ui/InputRules.h"
#include "ui/MoneyEdit.h"
#include "ui/PhoneEdit.h"
#include "ui/TurkishUi.h"
#include "ui/TypedDateTimeEdit.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSqlRecord>
#include <QTest>
#include <QToolTip>

using GuiTesting::child;
using GuiTesting::topLevel;
using Kind = DateTimeInput::Kind;
using State = DateTimeInput::Reading::State;

namespace {

// What is typed into a box of a kind, over what it showed (its first part selected, as a click
// selects it, or all of it), and what the box then holds.
struct TypedCase
{
    // Keys sent one by one, e.g. "31102026" for the date 31.10.2026.
    const char *typed;
    // The state reading() must report after the keys.
    State state;
    // The value read when the state is Valid; left null for refused and incomplete input.
    QDateTime value;
    // When set, the keys replace the whole text rather than its first part. This is used for the
    // incomplete cases, where the parts left from the shown value would otherwise complete the
    // input.
    bool overAll = false;
};

// Each kind gets one valid input, one impossible value and one incomplete input; the date kind
// also gets a year outside the accepted range.
QList<TypedCase> casesOf(Kind kind)
{
    // October 31 is used because the box first shows a November date, and November has no 31st.
    const QDateTime october31(QDate(2026, 10, 31), QTime(0, 0));
    switch (kind) {
    case Kind::Date:
        return {{"31102026", State::Valid, october31},
                {"31022026", State::NoSuchDate, {}},
                {"01011899", State::YearOutOfRange, {}},
                {"3110", State::Incomplete, {}, true}};
    // A time's value is carried on 01.01.2000, so only its hour and minute are compared.
    case Kind::Time:
        return {{"2330", State::Valid, QDateTime(QDate(2000, 1, 1), QTime(23, 30))},
                {"2410", State::NoSuchTime, {}},
                {"9", State::Incomplete, {}, true}};
    // The date-and-time kind leaves the switch and takes the cases after it.
    case Kind::DateTime:
        break;
    }
    // A date-and-time case is the date followed by hour and minute: 31.10.2026 plus 23 h 30 min. A
    // full date without the time is incomplete.
    return {{"311020262330", State::Valid, october31.addSecs(23 * 3600 + 30 * 60)},
            {"310220261200", State::NoSuchDate, {}},
            {"31102026", State::Incomplete, {}, true}};
}

// The boxes a screen must have of a kind: a money, telephone, date or time box left a plain
// text box or one of Qt's own would not be found by type.
const QMultiHash<QString, QString> &expectedBoxes()
{
    // Each entry maps a screen family to "ClassName:objectName"; checkScreen splits it at the
    // colon and checks that the named child inherits that class.
    static const QMultiHash<QString, QString> boxes{
        {"TFormODEMEYAP", "MoneyEdit:odemeTutari"},
        {"TFormODEMEYAP", "DateEdit:odemeTarihi"},
        {"TFormODEMEYAP", "TimeEdit:odemeSaati"},
        {"TFormISLEMGIR", "MoneyEdit:LabelislemTutari"},
        {"TFormISLEMGIR", "MoneyEdit:sDecimalSpinEdit1"},
        {"TFormTUTAREKLEME", "MoneyEdit:sCurrencyEdit1"},
        {"TFormAyarlar", "MoneyEdit:hizmetFiyati"},
        {"TFormMasraflarGiderler", "MoneyEdit:tutar"},
        {"TFormMasraflarGiderler", "DateEdit:baslangic"},
        {"TFormMasraflarGiderler", "DateEdit:bitis"},
        {"TFormInsanKaynaklari", "MoneyEdit:ToplamTutar"},
        {"TFormInsanKaynaklari", "MoneyEdit:Vergi"},
        {"TFormInsanKaynaklari", "PhoneEdit:tel1"},
        {"TFormInsanKaynaklari", "PhoneEdit:tel2"},
        {"TFormInsanKaynaklari", "DateEdit:OdenenTarih"},
        {"TFormInsanKaynaklari", "DateEdit:DogumTarihi"},
        {"TFormRANDEVUGERCEK", "PhoneEdit:Edit2"},
        {"TFormHASTAKAYIT", "PhoneEdit:sEdit9"},
        {"TFormHASTAKAYIT", "DateEdit:sDateEdit1"},
        {"TFormHASTAKABUL", "DateEdit:sDateEdit1"},
        {"TFormHASTAKABUL", "TimeEdit:sTimeEdit1"},
        {"TFormGENELOZETI", "DateEdit:startDate"},
        {"TFormPOLIKLINIK", "TypedDateTimeEdit:DateTimePicker4"},
        {"TFormPOLIKLINIK", "DateEdit:tarihSecici"},
        {"TFormPOLIKLINIK", "DateEdit:DateTimePicker10"},
        {"PROTOKOLDEGIS", "DateEdit:DateTimePicker1"},
    };
    return boxes;
}

// The memos whose fields are short texts.
const QMultiHash<QString, QString> &shortMemos()
{
    // Each memo listed here must cut a paste at InputRules::ShortTextLimit and say so.
    static const QMultiHash<QString, QString> memos{
        {"TFormODEMEYAP", "aciklama"},
        {"TFormRANDEVUGERCEK", "Memo1"},
        {"TFormRANDEVUGERCEK", "Memo2"},
        {"TFormReceteOlustur", "Memo1"},
        {"TFormReceteOlustur", "Memo3"},
        {"TFormMasraflarGiderler", "giderNotu"},
        {"TFormInsanKaynaklari", "adres"},
        {"TFormInsanKaynaklari", "Not"},
        {"TFormInsanKaynaklari", "DosyaAciklamasi"},
    };
    return memos;
}

// Uses QObject::inherits with the class name, so a subclass of the expected box type also passes.
bool isKindOf(QObject *box, const QString &kind)
{
    return box->inherits(kind.toLatin1().constData());
}

// Builds the tooltip text a box shows when a paste is cut, using the label InputRules gives the
// box and the limit.
QString limitMessage(const QWidget *box, int limit)
{
    return QStringLiteral("%1 alanına en fazla %2 karakter yazılabilir; fazlası alınmadı.")
        .arg(InputRules::labelOf(box))
        .arg(limit);
}

} // namespace

// Every box of every screen takes what is typed by the rule of its kind (money, date, time,
// telephone, text limit): the same typed cases go into each box through its screen. Then the
// road of the cases a clinic met, each stored exactly as typed or refused with a message.
class TestInputRules : public QObject
{
    Q_OBJECT

    QMap<QString, int> m_checked; // boxes checked, by kind

    // Types each case of the box's kind over a known shown value and checks the reading. For input
    // that is not Valid, it checks that the refusal quotes the box's label and shown text. The
    // original text is put back so the screen is left as found.
    void checkDateBox(TypedDateTimeEdit *box, const QString &where)
    {
        const QString original = box->text();
        const QString label = InputRules::labelOf(box);
        QVERIFY2(!label.isEmpty(), qPrintable(where + u' ' + box->objectName()));
        for (const TypedCase &c : casesOf(box->kind())) {
            // Shown first: a November date and 14:05, which a day of 31 does not fit.
            box->setDateTime(QDateTime(QDate(2026, 11, 15), QTime(14, 5)));
            box->setFocus();
            if (c.overAll)
                box->selectAll();
            else
                box->selectPartAt(0);
            QTest::keyClicks(box, QLatin1String(c.typed));
            const QString what =
                QStringLiteral("%1 %2 \"%3\" → \"%4\"")
                    .arg(where, box->objectName(), QLatin1String(c.typed), box->displayText());
            // A read-only box takes no keys: only a date-and-time box must keep its shown value,
            // and the remaining cases are skipped.
            if (box->isReadOnly()) {
                QVERIFY2(box->dateTime() == QDateTime(QDate(2026, 11, 15), QTime(14, 5)) ||
                             box->kind() != Kind::DateTime,
                         qPrintable(what));
                break;
            }
            QVERIFY2(box->reading().state == c.state && box->reading().value == c.value,
                     qPrintable(what));
            // Input that is not Valid must leave a refusal that begins with the label and quotes
            // the text the box displays.
            if (c.state != State::Valid)
                QVERIFY2(box->refusal().startsWith(label + QStringLiteral(" olarak yazılan \"") +
                                                   box->displayText() + u'"'),
                         qPrintable(what + u' ' + box->refusal()));
        }
        box->setText(original);
        ++m_checked[QStringLiteral("date")];
    }

    // Read-only money boxes are skipped. Each case clears the box and types, then checks what
    // money() reads while the text stays as typed.
    void checkMoneyBox(MoneyEdit *box, const QString &where)
    {
        if (box->isReadOnly())
            return;
        const QString original = box->text();
        // A sign, three decimals and a dot as decimal mark are not money. "1.500,25" is 1 500.25
        // lira, which fromUnits gives as 15002500 units, 10000 units to the lira.
        const std::pair<const char *, std::optional<Money>> cases[] = {
            {"-500", std::nullopt},
            {"12,345", std::nullopt},
            {"1500.50", std::nullopt},
            {"1.500,25", Money::fromUnits(15002500)}};
        for (const auto &[typed, amount] : cases) {
            box->clear();
            QTest::keyClicks(box, QLatin1String(typed));
            QVERIFY2(box->money() == amount,
                     qPrintable(where + u' ' + box->objectName() + u' ' + QLatin1String(typed)));
            QCOMPARE(box->text(), QLatin1String(typed));
        }
        QVERIFY2(!InputRules::labelOf(box).isEmpty(), qPrintable(where + box->objectName()));
        box->setText(original);
        ++m_checked[QStringLiteral("money")];
    }

    void checkPhoneBox(PhoneEdit *box, const QString &where)
    {
        const QString original = box->text();
        // Five spellings of one mobile number: the box keeps each as typed, and
        // PhoneNumber::normalized turns each into 05321112233.
        for (const char *typed : {"05321112233", "0532 111 22 33", "532 111 22 33",
                                  "+90 532 111 22 33", "(0532) 111-22-33"}) {
            box->clear();
            QTest::keyClicks(box, QLatin1String(typed));
            QCOMPARE(box->phoneText(), QLatin1String(typed));
            QCOMPARE(PhoneNumber::normalized(box->phoneText(), box->kind()),
                     std::optional(QStringLiteral("05321112233")));
        }
        box->clear();
        // Letters are not taken, so of "0532abc" only 0532 stays.
        QTest::keyClicks(box, "0532abc");
        QVERIFY2(box->phoneText() == QLatin1String("0532"), qPrintable(where));
        QVERIFY2(!InputRules::labelOf(box).isEmpty(), qPrintable(where + box->objectName()));
        box->setText(original);
        ++m_checked[QStringLiteral("phone")];
    }

    // A paste of 300 digits is cut where the box's field ends, and the box says so by the
    // name its screen gives it.
    void checkTextBox(QLineEdit *box, const QString &where)
    {
        // Boxes the user cannot type into, and those with the korvelaWhole property set, are left
        // out.
        if (box->isReadOnly() || !box->isEnabled() || box->isHidden() ||
            box->property("korvelaWhole").toBool())
            return;
        const QString original = box->text();
        const QString what = where + u' ' + box->objectName();
        // No plain text box may allow more than ShortTextLimit characters.
        QVERIFY2(box->maxLength() <= InputRules::ShortTextLimit, qPrintable(what));
        QApplication::clipboard()->setText(QString(300, u'1'));
        box->clear();
        // The tooltip is hidden first so the text read after the paste comes from this box and not
        // an earlier one.
        QToolTip::hideText();
        box->paste();
        QVERIFY2(box->text().size() <= box->maxLength(), qPrintable(what));
        QVERIFY2(!InputRules::labelOf(box).isEmpty(), qPrintable(what));
        // The message is expected only when the paste filled the box; a box left shorter is not
        // checked for it.
        if (box->text().size() == box->maxLength())
            QVERIFY2(QToolTip::text() == limitMessage(box, box->maxLength()),
                     qPrintable(what + u' ' + QToolTip::text()));
        box->setText(original);
        ++m_checked[QStringLiteral("text")];
    }

    void checkShortMemo(QPlainTextEdit *memo, const QString &where)
    {
        // The 300-character paste relies on ShortTextLimit being below 300 for the cut and its
        // message to occur.
        QApplication::clipboard()->setText(QString(300, u'x'));
        memo->clear();
        memo->setFocus();
        memo->paste();
        QVERIFY2(memo->toPlainText().size() == InputRules::ShortTextLimit,
                 qPrintable(where + u' ' + memo->objectName()));
        QCOMPARE(QToolTip::text(), limitMessage(memo, InputRules::ShortTextLimit));
        memo->clear();
        ++m_checked[QStringLiteral("memo")];
    }

    // First checks that no Qt date, time or double spin box remains. It then checks that each
    // expected box is present with its type, and finally checks every box by its kind.
    void checkScreen(QWidget *screen, const QString &name)
    {
        // None of Qt's own date, time or decimal boxes is left.
        QVERIFY2(screen->findChildren<QDateTimeEdit *>().isEmpty(), qPrintable(name));
        QVERIFY2(screen->findChildren<QDoubleSpinBox *>().isEmpty(), qPrintable(name));
        // The part of the opening's name before the first '-' is the screen family, so several
        // openings of one screen share the expected boxes and memos.
        const QString family = name.section(u'-', 0, 0);
        for (const QString &expected : expectedBoxes().values(family)) {
            QObject *box = screen->findChild<QObject *>(expected.section(u':', 1));
            QVERIFY2(box && isKindOf(box, expected.section(u':', 0, 0)),
                     qPrintable(name + u' ' + expected));
        }
        for (TypedDateTimeEdit *box : screen->findChildren<TypedDateTimeEdit *>())
            checkDateBox(box, name);
        for (MoneyEdit *box : screen->findChildren<MoneyEdit *>())
            checkMoneyBox(box, name);
        for (PhoneEdit *box : screen->findChildren<PhoneEdit *>())
            checkPhoneBox(box, name);
        // A spin box's own text box takes its numbers.
        for (QLineEdit *box : screen->findChildren<QLineEdit *>())
            if (!qobject_cast<TypedDateTimeEdit *>(box) && !qobject_cast<MoneyEdit *>(box) &&
                !qobject_cast<PhoneEdit *>(box) &&
                !qobject_cast<QAbstractSpinBox *>(box->parentWidget()))
                checkTextBox(box, name);
        for (const QString &memo : shortMemos().values(family))
            checkShortMemo(child<QPlainTextEdit>(screen, memo), name);
    }

private slots:
    void initTestCase()
    {
        QApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
        // Runs once before any screen is opened, so every screen the tests create is built after
        // the Turkish UI is installed.
        TurkishUi::install(*QCoreApplication::instance());
    }

    // Opens each screen in turn, checks it and closes it, with the tallies in m_checked growing
    // across screens.
    void everyBoxFollowsTheRuleOfItsKind()
    {
        ClinicFixture clinic;
        const EveryScreen screens(clinic);
        for (const EveryScreen::Opening &opening : screens.openings()) {
            QWidget *screen = opening.create(clinic.context());
            ScreenLauncher::open(screen, nullptr, opening.show);
            QVERIFY(QTest::qWaitForWindowExposed(screen));
            checkScreen(screen, QLatin1String(opening.name));
            // Queued yes answers let the screen close past any question it asks while closing; the
            // prompter is cleared afterwards so nothing carries into the next screen.
            clinic.prompter.answer({true, true, true});
            screen->close();
            // A short wait lets the close finish in the event loop before the next screen opens.
            QTest::qWait(1);
            clinic.prompter.clear();
        }
        // Each kind was met, on many screens.
        QVERIFY2(m_checked.value(QStringLiteral("date")) >= 15,
                 qPrintable(QString::number(m_checked.value(QStringLiteral("date")))));
        // The minimum counts make the sweep fail if it met far fewer boxes of a kind than the
        // screens hold.
        QVERIFY(m_checked.value(QStringLiteral("money")) >= 8);
        QVERIFY(m_checked.value(QStringLiteral("phone")) >= 4);
        QVERIFY(m_checked.value(QStringLiteral("text")) >= 100);
        QVERIFY(m_checked.value(QStringLiteral("memo")) >= int(shortMemos().size()));
    }

    // A payment typed with a sign, or dated a day that does not exist, is refused with a
    // message and nothing is stored; the date and time typed are the moment stored.
    void paymentStoresWhatWasTyped()
    {
        ClinicFixture clinic;
        // Sets the fixture's now, which the charge below is dated with.
        clinic.clock.set(QDateTime(QDate(2026, 11, 15), QTime(10, 0)));
        const qint64 patientNo = ClinicRecords::patient(clinic.db(), ClinicRecords::registered());
        // A 1.000 lira charge gives the patient something to pay; it also leaves a note row, which
        // is why payments are counted from a baseline.
        LedgerRepository(clinic.db())
            .charge({patientNo, QStringLiteral("AYŞE YILMAZ"), QStringLiteral("Muayene"),
                     Money::fromLira(1000), QStringLiteral("Muayene"), clinic.clock.now()});
        auto *ledger =
            new TFormODEMECIZELGESI(clinic.context(), TFormODEMECIZELGESI::Copy::OfPatient);
        ledger->showPatient(patientNo);
        ScreenLauncher::open(ledger, nullptr, ScreenLauncher::Show::Centered);
        QVERIFY(QTest::qWaitForWindowExposed(ledger));
        child<QPushButton>(ledger, QStringLiteral("odemeYapButton"))->click();
        // The payment screen opens as its own top-level window, found here by type.
        auto *pay = topLevel<TFormODEMEYAP>();
        QVERIFY(pay);
        QVERIFY(QTest::qWaitForWindowExposed(pay));
        // Counts rows without an operation name: the charge's note row and, as checked below, a
        // stored payment.
        const auto payments = [&] {
            return clinic.db()
                .scalar(QStringLiteral("SELECT count(*) FROM ODEME_CIZELGESI WHERE "
                                       "ISLEM_ADI IS NULL OR ISLEM_ADI = ''"))
                .toInt();
        };
        const int notes = payments(); // the charge's note row
        auto *amount = child<MoneyEdit>(pay, QStringLiteral("odemeTutari"));
        auto *date = child<DateEdit>(pay, QStringLiteral("odemeTarihi"));
        auto *time = child<TimeEdit>(pay, QStringLiteral("odemeSaati"));
        auto *save = child<QPushButton>(pay, QStringLiteral("kaydetButton"));
        // A payment type is chosen so the refusals met come only from the amount and the date.
        child<QComboBox>(pay, QStringLiteral("odemeTipi"))->setCurrentIndex(0);

        // A signed amount is refused with LedgerWorkflow's amount message, and no row is added.
        QTest::keyClicks(amount, "-500");
        save->click();
        QCOMPARE(
            clinic.prompter.lastText(),
            LedgerWorkflow::amountRefusal(QStringLiteral("Ödeme Tutarı"), QStringLiteral("-500")));
        QCOMPARE(payments(), notes);

        amount->clear();
        QTest::keyClicks(amount, "500");
        GuiTesting::clickAtCharacter(date, 0);
        // 31.02.2026 does not exist, so the save is refused. The message quotes the typed date,
        // and the box keeps showing it.
        QTest::keyClicks(date, "31022026");
        save->click();
        QCOMPARE(clinic.prompter.lastText(),
                 QStringLiteral("Ödeme Tarihi olarak yazılan \"31.02.2026\" diye bir tarih yoktur. "
                                "Lütfen tarihi düzeltiniz."));
        QCOMPARE(date->displayText(), QStringLiteral("31.02.2026"));
        QCOMPARE(payments(), notes);

        GuiTesting::clickAtCharacter(date, 0);
        QTest::keyClicks(date, "31102026");
        GuiTesting::clickAtCharacter(time, 0);
        // With a real date and 23:30 the save adds exactly one row.
        QTest::keyClicks(time, "2330");
        save->click();
        QCOMPARE(payments(), notes + 1);
        const QSqlRecord row =
            clinic.db()
                .records(QStringLiteral("SELECT TUTAR, TARIH FROM ODEME_CIZELGESI "
                                        "ORDER BY ID DESC LIMIT 1"))
                .value(0);
        // The stored amount is 500 lira in money units, and the stored moment is exactly the date
        // and time typed, in ISO form.
        QCOMPARE(row.value(0).toLongLong(), Money::fromLira(500).units());
        QCOMPARE(row.value(1).toString(), QStringLiteral("2026-10-31T23:30:00"));
        ledger->close();
    }

    // The day typed into the expense list's boxes is the day totalled, whatever month the
    // boxes showed.
    void expenseTotalOfTheDayTyped()
    {
        ClinicFixture clinic;
        // The screen opens in December, away from both the typed day and the month the boxes are
        // set to first.
        clinic.clock.set(QDateTime(QDate(2026, 12, 14), QTime(10, 0)));
        ExpenseRepository expenses(clinic.db());
        // Only the two rows dated 31.10.2026 fall on the typed day, 250 + 40 = 290; the rows of
        // 30.10 and 01.11 lie on either side.
        const std::pair<QDate, qint64> spent[] = {{QDate(2026, 10, 30), 100},
                                                  {QDate(2026, 10, 31), 250},
                                                  {QDate(2026, 10, 31), 40},
                                                  {QDate(2026, 11, 1), 1000}};
        for (const auto &[day, lira] : spent) {
            Expense expense;
            expense.Tarih = day;
            expense.Miktar = Money::fromLira(lira);
            expense.GiderAdi = QStringLiteral("Sarf");
            expenses.add(expense);
        }
        auto *screen = new TFormMasraflarGiderler(clinic.context());
        ScreenLauncher::open(screen, nullptr, ScreenLauncher::Show::Centered);
        QVERIFY(QTest::qWaitForWindowExposed(screen));
        for (const char *name : {"baslangic", "bitis"}) {
            auto *box = child<DateEdit>(screen, QLatin1String(name));
            // Each box first shows 15.11.2026, then 31102026 is typed over its first part. A box
            // that kept the shown month would total a November day instead.
            box->setDate(QDate(2026, 11, 15));
            GuiTesting::clickAtCharacter(box, 0);
            QTest::keyClicks(box, "31102026");
        }
        child<QPushButton>(screen, QStringLiteral("filtreleButton"))->click();
        // The expected total is read from the table for that one day, and the screen's label must
        // show the same sum in display form.
        const Money summed = Money::fromUnits(
            clinic.db()
                .scalar(QStringLiteral("SELECT sum(Miktar) FROM MasrafGiderler WHERE Tarih "
                                       "BETWEEN '2026-10-31' AND '2026-10-31'"))
                .toLongLong());
        QCOMPARE(summed, Money::fromLira(290));
        QCOMPARE(child<QLabel>(screen, QStringLiteral("toplamGider"))->text(),
                 QStringLiteral("Toplam Gideriniz : ") + summed.toDisplay());
        screen->close();
    }

    // However a number is written, the booking keeps the one form the SMS needs.
    void appointmentPhoneAsWritten_data()
    {
        // One data row per spelling, named by the spelling itself.
        QTest::addColumn<QString>("typed");
        for (const char *typed : {"05321112233", "0532 111 22 33", "532 111 22 33",
                                  "+90 532 111 22 33", "(0532) 111-22-33"})
            QTest::newRow(typed) << QString::fromLatin1(typed);
    }
    void appointmentPhoneAsWritten()
    {
        QFETCH(QString, typed);
        ClinicFixture clinic;
        Appointment appointment;
        appointment.TARIH = clinic.clock.today();
        appointment.SAAT = QStringLiteral("09:00");
        // The appointment is for today at 09:00.
        auto *dialog = new TFormRANDEVUGERCEK(clinic.context(), appointment, false);
        ScreenLauncher::open(dialog, nullptr, ScreenLauncher::Show::Centered);
        QVERIFY(QTest::qWaitForWindowExposed(dialog));
        typeText(child<QLineEdit>(dialog, QStringLiteral("Edit1")), QStringLiteral("zeynep"));
        // The phone is typed key by key into the PhoneEdit before the booking is saved.
        QTest::keyClicks(child<PhoneEdit>(dialog, QStringLiteral("Edit2")), typed);
        child<QPushButton>(dialog, QStringLiteral("Button2"))->click();
        QCOMPARE(clinic.prompter.lastText(), QStringLiteral("Randevu başarıyla oluşturuldu."));
        // Today's first appointment holds the normalized number, whatever spelling was typed.
        QCOMPARE(AppointmentRepository(clinic.db()).day(clinic.clock.today()).value(0).TELEFON,
                 QStringLiteral("05321112233"));
    }

    // A chat message pasted longer than a message holds is cut, and the box says so.
    void longChatMessageIsCutAndTold()
    {
        ClinicFixture clinic;
        auto *chat = new TFormCHAT(clinic.context());
        ScreenLauncher::open(chat, nullptr, ScreenLauncher::Show::Centered);
        QVERIFY(QTest::qWaitForWindowExposed(chat));
        auto *text = child<QLineEdit>(chat, QStringLiteral("Edit1"));
        // 2000 characters are pasted; the chat box keeps 255, and its tooltip names the Mesaj
        // label and that limit.
        QApplication::clipboard()->setText(QString(2000, u'a'));
        text->setFocus();
        text->paste();
        QCOMPARE(text->text().size(), 255);
        QCOMPARE(QToolTip::text(), QStringLiteral("Mesaj alanına en fazla 255 karakter "
                                                  "yazılabilir; fazlası alınmadı."));
        chat->close();
    }
};

QTEST_MAIN(TestInputRules)
#include "tst_inputrules.moc"
