#include "core/DateText.h"
#include "core/PregnancyDating.h"

#include <QTest>

class TestPregnancyDating : public QObject
{
    Q_OBJECT

private slots:
    void dating_data()
    {
        QTest::addColumn<int>("daysAgo");
        QTest::addColumn<QTime>("timeOfDay");
        QTest::addColumn<QString>("weekText");
        QTest::addColumn<int>("dueInDays");
        QTest::newRow("100 days ago") << 100 << QTime(10, 0) << "14 Haftalık 2 Günlük " << 180;
        QTest::newRow("today") << 0 << QTime(10, 0) << "0 Haftalık 0 Günlük " << 280;
        QTest::newRow("294 days ago") << 294 << QTime(10, 0) << "42 Haftalık 0 Günlük " << -14;
        QTest::newRow("295 days ago") << 295 << QTime(10, 0) << "" << 0;
        QTest::newRow("10 days ahead") << -10 << QTime(10, 0) << "1 Haftalık 2 Günlük " << 290;
        QTest::newRow("10 days ahead at midnight")
            << -10 << QTime(0, 0) << "1 Haftalık 3 Günlük " << 290;
        QTest::newRow("295 days ahead") << -295 << QTime(10, 0) << "42 Haftalık 0 Günlük " << 575;
    }
    void dating()
    {
        QFETCH(int, daysAgo);
        QFETCH(QTime, timeOfDay);
        QFETCH(QString, weekText);
        QFETCH(int, dueInDays);
        const QDateTime now(QDate(2026, 3, 10), timeOfDay);
        const auto dating = PregnancyDating::dateFrom(now.date().addDays(-daysAgo), now);
        QCOMPARE(dating ? dating->weekText() : QString(), weekText);
        if (dating)
            QCOMPARE(dating->dueDate, now.date().addDays(dueInDays));
    }

    void examinationDayHasNoLimit()
    {
        const QDate lastPeriod(2025, 1, 1);
        const auto dating = PregnancyDating::onExaminationDay(lastPeriod, lastPeriod.addDays(310));
        QCOMPARE(dating.weekText(), QStringLiteral("44 Haftalık 2 Günlük "));
        QCOMPARE(DateText::toText(dating.dueDate), QStringLiteral("08.10.2025"));
        QCOMPARE(PregnancyDating::weeksBetween(lastPeriod, lastPeriod.addDays(307)), 43);
        QCOMPARE(PregnancyDating::weeksBetween(lastPeriod, lastPeriod.addDays(308)), 44);
    }
};

QTEST_APPLESS_MAIN(TestPregnancyDating)
#include "tst_pregnancydating.moc"
