/*
 * Checks Money, held as a whole count of units with 10000 units to one displayed whole (195000000
 * units display as 19.500,00), and its two text readers. Money::toDisplay writes dots between
 * thousands and a decimal comma, at two decimals. Money::parse reads that form back leniently,
 * accepting a sign and up to four decimals. MoneyInput::parse is the stricter reader for typed
 * amounts, and invalidText explains what it refuses.
 */
#include "core/Money.h"
#include "core/MoneyInput.h"

#include <QTest>

class TestMoney : public QObject
{
    Q_OBJECT

private slots:
    void display_data()
    {
        QTest::addColumn<qint64>("units");
        QTest::addColumn<QString>("text");
        QTest::newRow("zero") << qint64(0) << "0,00";
        QTest::newRow("thousands") << qint64(195000000) << "19.500,00";
        QTest::newRow("negative") << qint64(-4000000) << "-400,00";
        QTest::newRow("millions") << qint64(12345678900000) << "1.234.567.890,00";
        QTest::newRow("below one") << qint64(5000) << "0,50";
        // Rounding to two decimals drops the last two unit digits: 1,2350 goes up to 1,24 and
        // 1,2349 down to 1,23.
        QTest::newRow("rounds half up") << qint64(12350) << "1,24";
        QTest::newRow("rounds down") << qint64(12349) << "1,23";
        // Halves round away from zero on the negative side too, giving -1,24.
        QTest::newRow("negative rounds away") << qint64(-12350) << "-1,24";
        // -49 units rounds to zero and is shown without a minus sign.
        QTest::newRow("tiny negative is zero") << qint64(-49) << "0,00";
        QTest::newRow("exactly thousand") << qint64(10000000) << "1.000,00";
        QTest::newRow("hundreds") << qint64(9999900) << "999,99";
    }
    void display()
    {
        QFETCH(qint64, units);
        QFETCH(QString, text);
        QCOMPARE(Money::fromUnits(units).toDisplay(), text);
    }

    void parse_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<qint64>("units");
        QTest::newRow("displayed") << "1.500,00" << true << qint64(15000000);
        QTest::newRow("plain") << "1500" << true << qint64(15000000);
        QTest::newRow("negative") << "-400,00" << true << qint64(-4000000);
        QTest::newRow("one decimal") << "12,5" << true << qint64(125000);
        // Four decimals are the full unit precision: 0,1234 is 1234 units. A fifth decimal is
        // refused rather than rounded.
        QTest::newRow("four decimals") << "0,1234" << true << qint64(1234);
        QTest::newRow("blanks around") << "  19.500,00 " << true << qint64(195000000);
        QTest::newRow("zero") << "0" << true << qint64(0);
        QTest::newRow("empty") << "" << false << qint64(0);
        QTest::newRow("letters") << "12a" << false << qint64(0);
        QTest::newRow("word") << "bin" << false << qint64(0);
        QTest::newRow("two commas") << "1,2,3" << false << qint64(0);
        QTest::newRow("five decimals") << "1,23456" << false << qint64(0);
        // A dot after the comma is refused, so dots are only read before the decimal part.
        QTest::newRow("dot after comma") << "1,5.0" << false << qint64(0);
        QTest::newRow("only sign") << "-" << false << qint64(0);
        QTest::newRow("only separators") << ".," << false << qint64(0);
        // A number too large for the unit count is refused rather than wrapped.
        QTest::newRow("overflow") << "99999999999999999999" << false << qint64(0);
    }
    void parse()
    {
        QFETCH(QString, text);
        QFETCH(bool, valid);
        QFETCH(qint64, units);
        const std::optional<Money> money = Money::parse(text);
        QCOMPARE(money.has_value(), valid);
        if (valid)
            QCOMPARE(money->units(), units);
    }

    // What a person types into an amount box: dots only between thousands.
    void typedAmounts_data()
    {
        // Unlike Money::parse, MoneyInput accepts no sign and at most two decimals. Each dot must
        // be followed by exactly three digits, with at most three digits before the first dot.
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<qint64>("units");
        QTest::newRow("display form") << "1.500,00" << true << qint64(15000000);
        QTest::newRow("bare") << "1500" << true << qint64(15000000);
        // One decimal is padded: 12.345.678,9 is 12345678,90, or 123456789000 units.
        QTest::newRow("millions") << "12.345.678,9" << true << qint64(123456789000);
        QTest::newRow("two decimals") << "1.500,25" << true << qint64(15002500);
        QTest::newRow("negative") << "-500" << false << qint64(0);
        QTest::newRow("negative grouped") << "-1.500" << false << qint64(0);
        QTest::newRow("plus sign") << "+500" << false << qint64(0);
        QTest::newRow("sign after") << "500-" << false << qint64(0);
        // Three decimals are refused here, although Money::parse would take four.
        QTest::newRow("three decimals") << "12,345" << false << qint64(0);
        QTest::newRow("english decimal point") << "1500.50" << false << qint64(0);
        QTest::newRow("short group") << "1.50" << false << qint64(0);
        QTest::newRow("long group") << "1.5000" << false << qint64(0);
        QTest::newRow("leading dot") << ".500" << false << qint64(0);
        QTest::newRow("wide first group") << "1500.000" << false << qint64(0);
        QTest::newRow("letters") << "bin beş yüz" << false << qint64(0);
    }
    void typedAmounts()
    {
        QFETCH(QString, text);
        QFETCH(bool, valid);
        QFETCH(qint64, units);
        const std::optional<Money> money = MoneyInput::parse(text);
        QCOMPARE(money.has_value(), valid);
        if (valid)
            QCOMPARE(money->units(), units);
    }

    // A refused amount is told why: the sign and the third decimal have messages of their own.
    void refusalMessages_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("saying");
        QTest::newRow("negative") << "-500"
                                  << "eksi ya da artı işaretiyle";
        QTest::newRow("three decimals") << "12,345"
                                        << "en fazla iki basamak";
        QTest::newRow("letters") << "12a"
                                 << "bir tutar değildir";
    }
    void refusalMessages()
    {
        QFETCH(QString, text);
        QFETCH(QString, saying);
        // The label passed in opens the message, followed by the refused text in quotes.
        const QString message = MoneyInput::invalidText(QStringLiteral("Ödeme Tutarı"), text);
        QVERIFY2(message.startsWith(QStringLiteral("Ödeme Tutarı olarak yazılan \"") + text),
                 qPrintable(message));
        // Only a distinctive fragment is checked, leaving the rest of the wording free to change.
        QVERIFY2(message.contains(saying), qPrintable(message));
    }

    void displayedAmountsReadBack()
    {
        for (const qint64 units : {qint64(0), qint64(195000000), qint64(-4000000), qint64(10)}) {
            // Multiplying by 100 keeps each amount to whole hundredths, so the display loses
            // nothing and parse must return the same value. For example, 10 becomes 1000 units,
            // shown as 0,10.
            const Money money = Money::fromUnits(units * 100);
            // Comparing the optional with a Money also fails when parsing gives nothing.
            QCOMPARE(Money::parse(money.toDisplay()), money);
        }
    }
};

QTEST_APPLESS_MAIN(TestMoney)
#include "tst_money.moc"
