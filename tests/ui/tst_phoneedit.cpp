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
        QTest::newRow("0532") << "05321234567" << "05321234567";
        QTest::newRow("0555") << "05554728761" << "05554728761";
        QTest::newRow("0505") << "05051234567" << "05051234567";
        QTest::newRow("0500") << "05001234567" << "05001234567";
        QTest::newRow("empty") << "" << "";
    }
    void storedNumbersShowWhole()
    {
        QFETCH(QString, stored);
        QFETCH(QString, shown);
        PhoneEdit edit;
        edit.setPhoneText(stored);
        QCOMPARE(edit.phoneText(), shown.isEmpty() ? QStringLiteral("05") : shown);
    }
};

QTEST_MAIN(TestPhoneEdit)
#include "tst_phoneedit.moc"
