/*
 * Checks ChatTime against a fixed clock: the text shown for a message's send time, which is a
 * relative phrase within the first hour and a full date and time after that, and the start of the
 * one-month retention window.
 */
#include "core/ChatTime.h"

#include <QTest>

class TestChatTime : public QObject
{
    Q_OBJECT

private slots:
    void sentText_data()
    {
        QTest::addColumn<int>("secondsAgo");
        QTest::addColumn<QString>("text");
        QTest::newRow("30 seconds") << 30 << "Şimdi";
        QTest::newRow("59 seconds") << 59 << "Şimdi";
        QTest::newRow("5 minutes") << 5 * 60 + 20 << "5 dakika önce";
        QTest::newRow("59 minutes") << 59 * 60 + 59 << "59 dakika önce";
        QTest::newRow("2 hours") << 2 * 3600 << "10.03.2026 08:00";
        // A send time 40 seconds in the future, as from a clock running ahead, shows the same text
        // as a message just sent.
        QTest::newRow("a clock running ahead") << -40 << "Şimdi";
    }
    void sentText()
    {
        QFETCH(int, secondsAgo);
        QFETCH(QString, text);
        const QDateTime now(QDate(2026, 3, 10), QTime(10, 0));
        QCOMPARE(ChatTime::sentText(now.addSecs(-secondsAgo), now), text);
    }

    // A message of one month and one day ago goes; one of a month ago to the day stays.
    void retention()
    {
        const QDateTime start = ChatTime::retentionStart(QDate(2026, 3, 31));
        // 31 March has no counterpart in February, so the month step lands on 28 February, at
        // midnight.
        QCOMPARE(start, QDateTime(QDate(2026, 2, 28), QTime(0, 0)));
        const QDate today(2026, 3, 10);
        QVERIFY(QDateTime(today.addMonths(-1).addDays(-1), QTime(23, 59)) <
                ChatTime::retentionStart(today));
        QVERIFY(QDateTime(today.addMonths(-1), QTime(0, 0)) >= ChatTime::retentionStart(today));
    }
};

QTEST_APPLESS_MAIN(TestChatTime)
#include "tst_chattime.moc"
