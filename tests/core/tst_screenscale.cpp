#include "core/ScreenScale.h"

#include <QTest>

class TestScreenScale : public QObject
{
    Q_OBJECT

private slots:
    void loginWindowFactor_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<double>("factor");
        QTest::newRow("1024") << 1024 << 1024.0 / 1301;
        QTest::newRow("1366") << 1366 << 1366.0 / 1301;
        QTest::newRow("1899") << 1899 << 1899.0 / 1301;
        QTest::newRow("1900 unscaled") << 1900 << 1.0;
        QTest::newRow("1901") << 1901 << 1901.0 / 1571;
        QTest::newRow("1920") << 1920 << 1920.0 / 1571;
        QTest::newRow("1999") << 1999 << 1999.0 / 1571;
        QTest::newRow("2000 unscaled") << 2000 << 1.0;
        QTest::newRow("2001") << 2001 << 2001.0 / 1920;
        QTest::newRow("2560") << 2560 << 2560.0 / 1920;
    }
    void loginWindowFactor()
    {
        QFETCH(int, width);
        QFETCH(double, factor);
        QCOMPARE(ScreenScale::factor(width, ScreenScale::LoginWindow), factor);
    }
};

QTEST_APPLESS_MAIN(TestScreenScale)
#include "tst_screenscale.moc"
