/*
 * Checks how the telephone box handles its "05" start. A number given to setPhoneText reads back
 * unchanged whatever digits follow "05", and an empty one reads back as "05". After a click at
 * either end of a shown box, typed digits go after what the box already holds.
 */
#include "ui/PhoneEdit.h"

#include <QTest>

class TestPhoneEdit : public QObject
{
    Q_OBJECT

private slots:
    // A stored number comes back whole, whatever digits follow its "05".
    void storedNumbersShowWhole_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("shown");
        QTest::newRow("0532") << "05321234567"
                              << "05321234567";
        QTest::newRow("0555") << "05554728761"
                              << "05554728761";
        QTest::newRow("0505") << "05051234567"
                              << "05051234567";
        QTest::newRow("0500") << "05001234567"
                              << "05001234567";
        QTest::newRow("empty") << ""
                               << "";
    }
    void storedNumbersShowWhole()
    {
        QFETCH(QString, stored);
        QFETCH(QString, shown);
        PhoneEdit edit;
        edit.setPhoneText(stored);
        // An empty stored number is the one case that reads back differently: the box keeps its
        // "05" start, so that is the expected text.
        QCOMPARE(edit.phoneText(), shown.isEmpty() ? QStringLiteral("05") : shown);
    }

    // Wherever the box is clicked, the digits typed go after "05" and those already there.
    void clickAnywhereThenType_data()
    {
        QTest::addColumn<QString>("before");
        QTest::addColumn<int>("x"); // -1: the right end
        QTest::addColumn<QString>("after");
        QTest::newRow("right end, empty") << "" << -1 << "05321234567";
        QTest::newRow("left end, empty") << "" << 2 << "05321234567";
        QTest::newRow("right end, begun") << "0532" << -1 << "05321234567";
    }
    void clickAnywhereThenType()
    {
        QFETCH(QString, before);
        QFETCH(int, x);
        QFETCH(QString, after);
        PhoneEdit edit;
        edit.resize(200, 24);
        edit.show();
        QVERIFY(QTest::qWaitForWindowExposed(&edit));
        edit.setPhoneText(before);
        QTest::mouseClick(&edit, Qt::LeftButton, {},
                          QPoint(x < 0 ? edit.width() - 3 : x, edit.height() / 2));
        // Only the digits not yet in the box are typed: for an empty box the part after "05"
        // ("321234567"), for "0532" the last seven ("1234567"). The result is whole only if each
        // keystroke lands at the end.
        QTest::keyClicks(&edit, after.mid(before.isEmpty() ? 2 : before.size()));
        QCOMPARE(edit.phoneText(), after);
    }
};

QTEST_MAIN(TestPhoneEdit)
#include "tst_phoneedit.moc"
