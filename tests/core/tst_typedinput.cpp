#include "core/DateTimeInput.h"
#include "core/PhoneNumber.h"

#include <QTest>

using DateTimeInput::Kind;
using State = DateTimeInput::Reading::State;

class TestTypedInput : public QObject
{
    Q_OBJECT

private slots:
    // What a box holds, digit for digit, is the value read, or says why it is none.
    void dates_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("state");
        QTest::addColumn<QDateTime>("value");
        const auto date = [](int y, int m, int d) {
            return QDateTime(QDate(y, m, d), QTime(0, 0));
        };
        const int d = int(Kind::Date), t = int(Kind::Time), dt = int(Kind::DateTime);
        QTest::newRow("date") << d << "31.10.2026" << int(State::Valid) << date(2026, 10, 31);
        QTest::newRow("leap day") << d << "29.02.2024" << int(State::Valid) << date(2024, 2, 29);
        QTest::newRow("no such day") << d << "31.02.2026" << int(State::NoSuchDate) << QDateTime();
        QTest::newRow("not a leap year")
            << d << "29.02.2026" << int(State::NoSuchDate) << QDateTime();
        QTest::newRow("month 13") << d << "01.13.2026" << int(State::NoSuchDate) << QDateTime();
        QTest::newRow("day 00") << d << "00.10.2026" << int(State::NoSuchDate) << QDateTime();
        QTest::newRow("year 1899")
            << d << "31.12.1899" << int(State::YearOutOfRange) << QDateTime();
        QTest::newRow("year 2101")
            << d << "01.01.2101" << int(State::YearOutOfRange) << QDateTime();
        QTest::newRow("first year") << d << "01.01.1900" << int(State::Valid) << date(1900, 1, 1);
        QTest::newRow("half typed") << d << "31.1_.2026" << int(State::Incomplete) << QDateTime();
        QTest::newRow("blank") << d << "__.__.____" << int(State::Blank) << QDateTime();
        QTest::newRow("empty") << d << "" << int(State::Blank) << QDateTime();
        QTest::newRow("no separators") << d << "31102026" << int(State::Incomplete) << QDateTime();
        QTest::newRow("letters") << d << "3a.10.2026" << int(State::Incomplete) << QDateTime();
        QTest::newRow("time") << t << "23:30" << int(State::Valid)
                              << QDateTime(QDate(2000, 1, 1), QTime(23, 30));
        QTest::newRow("hour 24") << t << "24:10" << int(State::NoSuchTime) << QDateTime();
        QTest::newRow("minute 60") << t << "12:60" << int(State::NoSuchTime) << QDateTime();
        QTest::newRow("moment") << dt << "31.10.2026 23:30" << int(State::Valid)
                                << QDateTime(QDate(2026, 10, 31), QTime(23, 30));
        QTest::newRow("moment without time")
            << dt << "31.10.2026 __:__" << int(State::Incomplete) << QDateTime();
    }
    void dates()
    {
        QFETCH(int, kind);
        QFETCH(QString, text);
        QFETCH(int, state);
        QFETCH(QDateTime, value);
        const DateTimeInput::Reading reading = DateTimeInput::read(Kind(kind), text);
        QCOMPARE(int(reading.state), state);
        QCOMPARE(reading.value, value);
    }

    void datesWrittenBack()
    {
        const QDateTime moment(QDate(2026, 3, 7), QTime(9, 5));
        for (const Kind kind : {Kind::Date, Kind::Time, Kind::DateTime}) {
            const QString text = DateTimeInput::format(kind, moment);
            QVERIFY(DateTimeInput::read(kind, text).isValid());
        }
        QCOMPARE(DateTimeInput::format(Kind::Date, QDateTime()), QStringLiteral("__.__.____"));
    }

    // The ways people write a Turkish number give one stored form; anything else is none.
    void phones_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("mobileOnly");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<int>("problem");
        using P = PhoneNumber::Problem;
        const QString mobile = QStringLiteral("05321112233");
        QTest::newRow("as stored") << "05321112233" << true << mobile << int(P::None);
        QTest::newRow("grouped") << "0532 111 22 33" << true << mobile << int(P::None);
        QTest::newRow("without trunk 0") << "532 111 22 33" << true << mobile << int(P::None);
        QTest::newRow("country code") << "+90 532 111 22 33" << true << mobile << int(P::None);
        QTest::newRow("00 90") << "0090 532 111 22 33" << true << mobile << int(P::None);
        QTest::newRow("90 without plus") << "905321112233" << true << mobile << int(P::None);
        QTest::newRow("brackets and dashes")
            << "(0532) 111-22-33" << true << mobile << int(P::None);
        QTest::newRow("landline") << "0212 123 45 67" << false << "02121234567" << int(P::None);
        QTest::newRow("landline for SMS")
            << "0212 123 45 67" << true << QString() << int(P::NotMobile);
        QTest::newRow("seven digits") << "0532123" << true << QString() << int(P::TooFewDigits);
        QTest::newRow("twelve digits") << "053211122334" << true << QString() << int(P::NotANumber);
        QTest::newRow("foreign") << "+49 151 1234 5678" << true << QString() << int(P::NotANumber);
        QTest::newRow("letters") << "0532 ABC 22 33" << true << QString() << int(P::NotANumber);
        QTest::newRow("empty") << "  " << true << QString() << int(P::Empty);
        QTest::newRow("trunk 1") << "01321112233" << false << QString() << int(P::NotANumber);
    }
    void phones()
    {
        QFETCH(QString, typed);
        QFETCH(bool, mobileOnly);
        QFETCH(QString, stored);
        QFETCH(int, problem);
        const PhoneNumber::Kind kind =
            mobileOnly ? PhoneNumber::Kind::Mobile : PhoneNumber::Kind::Any;
        QCOMPARE(PhoneNumber::normalized(typed, kind).value_or(QString()), stored);
        QCOMPARE(int(PhoneNumber::problem(typed, kind)), problem);
    }
};

QTEST_APPLESS_MAIN(TestTypedInput)
#include "tst_typedinput.moc"
