#include "GuiTesting.h"
#include "ui/BlankableDateEdit.h"
#include "ui/InputRules.h"
#include "ui/MoneyEdit.h"
#include "ui/PhoneEdit.h"
#include "ui/TypedDateTimeEdit.h"

#include <QApplication>
#include <QClipboard>
#include <QFormLayout>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QTest>
#include <QToolTip>
#include <QVBoxLayout>

using State = DateTimeInput::Reading::State;

// The typed boxes as a person uses them: a click on a part and the digits typed, the arrows,
// a blank box, a text that is no value, a paste too long for its field.
class TestInputBoxes : public QObject
{
    Q_OBJECT

    // A form with the box, named "Ödeme Tarihi", and another box to leave it for, shown.
    template <typename Box>
    static Box *shownBox(QWidget &form)
    {
        auto *box = new Box;
        auto *layout = new QVBoxLayout(&form);
        layout->addWidget(box);
        auto *other = new QLineEdit;
        other->setObjectName(QStringLiteral("diger"));
        layout->addWidget(other);
        box->setAccessibleName(QStringLiteral("Ödeme Tarihi"));
        form.show();
        form.activateWindow();
        if (!QTest::qWaitForWindowActive(&form))
            qFatal("form not shown");
        box->setFocus();
        return box;
    }

private slots:
    void initTestCase() { QApplication::setAttribute(Qt::AA_DontUseNativeDialogs); }

    // The digits typed are the date, whatever month the box showed.
    void typedDigitsAreTheDate_data()
    {
        QTest::addColumn<QDate>("shown");
        QTest::addColumn<int>("clickAt"); // -1: everything selected
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("state");
        QTest::newRow("31 over November") << QDate(2026, 11, 15) << 0 << "31102026"
                                          << "31.10.2026" << int(State::Valid);
        QTest::newRow("over a leap February") << QDate(2024, 2, 28) << 0 << "31012026"
                                              << "31.01.2026" << int(State::Valid);
        QTest::newRow("all selected") << QDate(2026, 11, 15) << -1 << "31102026"
                                      << "31.10.2026" << int(State::Valid);
        QTest::newRow("no 31st of February") << QDate(2026, 11, 15) << 0 << "31022026"
                                             << "31.02.2026" << int(State::NoSuchDate);
        QTest::newRow("month part") << QDate(2026, 11, 15) << 4 << "02"
                                    << "15.02.2026" << int(State::Valid);
        QTest::newRow("year part") << QDate(2026, 11, 15) << 8 << "1899"
                                   << "15.11.1899" << int(State::YearOutOfRange);
        QTest::newRow("a dot ends the day") << QDate(2026, 11, 15) << 0 << "3.4.2027"
                                            << "03.04.2027" << int(State::Valid);
        QTest::newRow("blank box") << QDate() << 0 << "05012027"
                                   << "05.01.2027" << int(State::Valid);
    }
    void typedDigitsAreTheDate()
    {
        QFETCH(QDate, shown);
        QFETCH(int, clickAt);
        QFETCH(QString, typed);
        QFETCH(QString, text);
        QFETCH(int, state);
        QWidget form;
        DateEdit *box = shownBox<DateEdit>(form);
        box->setDate(shown);
        if (clickAt < 0)
            box->selectAll();
        else
            GuiTesting::clickAtCharacter(box, clickAt);
        QTest::keyClicks(box, typed);
        QCOMPARE(box->displayText(), text);
        QCOMPARE(int(box->reading().state), state);
        QCOMPARE(box->date().isValid(), state == int(State::Valid));
        // A text that is no date is refused by name and kept as typed.
        QCOMPARE(box->refusal().isEmpty(), state == int(State::Valid));
        if (state != int(State::Valid))
            QVERIFY2(box->refusal().startsWith(QStringLiteral("Ödeme Tarihi olarak yazılan \"") +
                                               text + u'"'),
                     qPrintable(box->refusal()));
    }

    // One click on a part of a time and the digits typed replace it.
    void typedTimeAfterOneClick_data()
    {
        QTest::addColumn<int>("clickAt");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QTime>("time");
        QTest::newRow("hour") << 1 << "2330" << QTime(23, 30);
        QTest::newRow("minute") << 4 << "45" << QTime(14, 45);
        QTest::newRow("one digit hour, then the minutes") << 0 << "9:15" << QTime(9, 15);
    }
    void typedTimeAfterOneClick()
    {
        QFETCH(int, clickAt);
        QFETCH(QString, typed);
        QFETCH(QTime, time);
        QWidget form;
        TimeEdit *box = shownBox<TimeEdit>(form);
        box->setTime(QTime(14, 5));
        GuiTesting::clickAtCharacter(box, clickAt);
        QTest::keyClicks(box, typed);
        QCOMPARE(box->time(), time);
    }

    void arrowsStepThePart()
    {
        QWidget form;
        DateEdit *box = shownBox<DateEdit>(form);
        box->setDate(QDate(2026, 1, 31));
        QSignalSpy changed(box, &DateEdit::dateChanged);
        GuiTesting::clickAtCharacter(box, 4);
        QTest::keyClick(box, Qt::Key_Up);
        QCOMPARE(box->date(), QDate(2026, 2, 28));
        QTest::keyClick(box, Qt::Key_Down);
        QCOMPARE(box->date(), QDate(2026, 1, 28));
        QCOMPARE(changed.count(), 2);
        // The part stays selected: digits typed next replace it.
        QTest::keyClicks(box, "12");
        QCOMPARE(box->date(), QDate(2026, 12, 28));
    }

    // A half-typed date is marked when the box is left, and keeps its text.
    void leftHalfTyped()
    {
        QWidget form;
        DateEdit *box = shownBox<DateEdit>(form);
        auto *other = form.findChild<QLineEdit *>(QStringLiteral("diger"));
        box->setDate(QDate(2026, 11, 15));
        GuiTesting::clickAtCharacter(box, 8);
        QTest::keyClicks(box, "20");
        other->setFocus();
        QCOMPARE(box->displayText(), QStringLiteral("15.11.20__"));
        QCOMPARE(QToolTip::text(), box->refusal());
        QVERIFY(box->palette().color(QPalette::Base) != other->palette().color(QPalette::Base));
    }

    // A blank box holds a date that a click shows without changing any date; Ctrl+Delete
    // blanks it again.
    void blankBoxShowsItsHeldDate()
    {
        QWidget form;
        BlankableDateEdit *box = shownBox<BlankableDateEdit>(form);
        box->setBlank(QDate(2026, 3, 1));
        QSignalSpy dated(box, &DateEdit::dateChanged);
        QSignalSpy shown(box, &BlankableDateEdit::shownChanged);
        QVERIFY(box->isBlank());
        QVERIFY(box->refusal().isEmpty());
        GuiTesting::clickAtCharacter(box, 0);
        QCOMPARE(box->chosenDate(), std::optional(QDate(2026, 3, 1)));
        QCOMPARE(dated.count(), 0);
        QCOMPARE(shown.count(), 1);
        QTest::keyClicks(box, "07");
        QCOMPARE(box->chosenDate(), std::optional(QDate(2026, 3, 7)));
        QCOMPARE(dated.count(), 1);
        QTest::keyClick(box, Qt::Key_Delete, Qt::ControlModifier);
        QVERIFY(box->isBlank());
        QCOMPARE(box->heldDate(), QDate(2026, 3, 7));
    }

    // A required box left blank is refused by its name.
    void requiredBoxLeftBlank()
    {
        QWidget form;
        DateEdit *box = shownBox<DateEdit>(form);
        box->setDate(QDate(2026, 11, 15));
        box->selectAll();
        QTest::keyClick(box, Qt::Key_Delete);
        QCOMPARE(box->refusal(), QStringLiteral("Ödeme Tarihi boş bırakılamaz."));
    }

    // A paste longer than the field is cut at its limit, and the box says so.
    void longPasteIsCutAndTold()
    {
        QWidget form;
        auto *layout = new QFormLayout(&form);
        auto *edit = new QLineEdit;
        auto *memo = new QPlainTextEdit;
        layout->addRow(QStringLiteral("Hasta Adı Soyadı :"), edit);
        layout->addRow(QStringLiteral("AÇIKLAMA/NOT"), memo);
        InputRules::limitTexts(&form);
        InputRules::limitText(memo);
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        const QString pasted(300, u'A');
        QApplication::clipboard()->setText(pasted);
        edit->setFocus();
        edit->paste();
        QCOMPARE(edit->text().size(), InputRules::ShortTextLimit);
        QCOMPARE(QToolTip::text(), QStringLiteral("Hasta Adı Soyadı alanına en fazla 255 karakter "
                                                  "yazılabilir; fazlası alınmadı."));
        memo->setFocus();
        memo->setPlainText(QStringLiteral("Önce: "));
        memo->moveCursor(QTextCursor::End);
        memo->paste();
        QCOMPARE(memo->toPlainText().size(), InputRules::ShortTextLimit);
        QVERIFY(memo->toPlainText().startsWith(QStringLiteral("Önce: AAA")));
        QCOMPARE(QToolTip::text(), QStringLiteral("AÇIKLAMA/NOT alanına en fazla 255 karakter "
                                                  "yazılabilir; fazlası alınmadı."));
    }

    // A telephone box takes a number as people write it, and no letters.
    void phoneBoxTakesNumbersAsWritten()
    {
        QWidget form;
        PhoneEdit *box = shownBox<PhoneEdit>(form);
        box->setAccessibleName(QStringLiteral("TELEFON"));
        QTest::keyClicks(box, "+90 (532) 111-22-33");
        QCOMPARE(box->phoneText(), QStringLiteral("+90 (532) 111-22-33"));
        QTest::keyClicks(box, "x");
        QCOMPARE(box->phoneText(), QStringLiteral("+90 (532) 111-22-33"));
        QCOMPARE(QToolTip::text(), QStringLiteral("TELEFON alanına yalnızca rakam yazılabilir."));
        box->setPhoneText(QStringLiteral("0212 AB"));
        QCOMPARE(box->phoneText(), QStringLiteral("0212 AB")); // stored earlier, shown as it is
    }

    // A signed amount stays in the box as typed, so that the workflow refuses it by name.
    void signedAmountIsKeptForItsRefusal()
    {
        QWidget form;
        MoneyEdit *box = shownBox<MoneyEdit>(form);
        box->setAccessibleName(QStringLiteral("Ödeme Tutarı"));
        QTest::keyClicks(box, "-500");
        QCOMPARE(box->text(), QStringLiteral("-500"));
        QCOMPARE(box->money(), std::nullopt);
        form.findChild<QLineEdit *>(QStringLiteral("diger"))->setFocus();
        QVERIFY2(
            QToolTip::text().startsWith(QStringLiteral("Ödeme Tutarı olarak yazılan \"-500\"")),
            qPrintable(QToolTip::text()));
    }
};

QTEST_MAIN(TestInputBoxes)
#include "tst_inputboxes.moc"
