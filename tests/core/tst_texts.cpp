#include "core/AgeText.h"
#include "core/DateText.h"
#include "core/TurkishText.h"

#include <QTest>

class TestTexts : public QObject
{
    Q_OBJECT

private slots:
    void upperCase_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("upper");
        QTest::newRow("dotted i") << "istanbul"
                                  << "İSTANBUL";
        QTest::newRow("dotless i") << "ışık"
                                   << "IŞIK";
        QTest::newRow("all letters") << "çğıöşü iğne"
                                     << "ÇĞIÖŞÜ İĞNE";
        QTest::newRow("already upper") << "AYŞE"
                                       << "AYŞE";
        QTest::newRow("digits kept") << "05321234567 a"
                                     << "05321234567 A";
    }
    void upperCase()
    {
        QFETCH(QString, text);
        QFETCH(QString, upper);
        QCOMPARE(TurkishText::toUpper(text), upper);
    }

    void contains_data()
    {
        QTest::addColumn<QString>("haystack");
        QTest::addColumn<QString>("needle");
        QTest::addColumn<bool>("found");
        QTest::newRow("ayşe") << "AYŞE YILMAZ"
                              << "ayşe" << true;
        QTest::newRow("istanbul") << "İSTANBUL"
                                  << "istanbul" << true;
        QTest::newRow("ışık") << "IŞIK"
                              << "ışık" << true;
        QTest::newRow("Ş finds ş") << "ayşe"
                                   << "Ş" << true;
        QTest::newRow("middle") << "MEHMET"
                                << "hme" << true;
        QTest::newRow("dotted is not dotless") << "ILIK"
                                               << "il" << false;
        QTest::newRow("dotless is not dotted") << "İLİK"
                                               << "ıl" << false;
        QTest::newRow("missing") << "AYŞE"
                                 << "fatma" << false;
        QTest::newRow("longer needle") << "AY"
                                       << "ayşe" << false;
        QTest::newRow("empty needle") << "AYŞE"
                                      << "" << true;
        QTest::newRow("apostrophe") << "O'NEIL"
                                    << "o'neı" << true;
    }
    void contains()
    {
        QFETCH(QString, haystack);
        QFETCH(QString, needle);
        QFETCH(bool, found);
        QCOMPARE(TurkishText::contains(haystack, needle), found);
    }

    // The Turkish alphabet's order, letter case aside.
    void alphabeticalOrder_data()
    {
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("second");
        QTest::newRow("ı before i") << "Dış gebelik"
                                    << "Diğer";
        QTest::newRow("ç after c") << "Cem"
                                   << "Çelik";
        QTest::newRow("ç before d") << "Çelik"
                                    << "Demir";
        QTest::newRow("ö after o") << "Oğuz"
                                   << "Ölmez";
        QTest::newRow("ğ after g") << "Gül"
                                   << "Ğ";
        QTest::newRow("ş after s") << "Sevgi"
                                   << "Şule";
        QTest::newRow("ü after u") << "Uzun"
                                   << "Ümran";
        QTest::newRow("case aside") << "ayşe"
                                    << "AYTEN";
        QTest::newRow("capital I is ı") << "IŞIK"
                                        << "İnci";
        QTest::newRow("shorter first") << "Ali"
                                       << "alim";
        QTest::newRow("digits before letters") << "2. trimester"
                                               << "abortus";
        QTest::newRow("circumflex as its letter") << "hâlâ"
                                                  << "hamile";
    }
    void alphabeticalOrder()
    {
        QFETCH(QString, first);
        QFETCH(QString, second);
        QVERIFY(TurkishText::compare(first, second) < 0);
        QVERIFY(TurkishText::compare(second, first) > 0);
        QCOMPARE(TurkishText::compare(first, first), 0);
    }

    void dateText()
    {
        QCOMPARE(DateText::toText(QDate(2026, 3, 9)), QStringLiteral("09.03.2026"));
        QCOMPARE(DateText::toText(QDate()), QString());
        QCOMPARE(DateText::fromText(QStringLiteral("09.03.2026")), QDate(2026, 3, 9));
        QCOMPARE(DateText::fromText(QStringLiteral("9.3.2026")), QDate(2026, 3, 9));
        QVERIFY(!DateText::fromText(QStringLiteral("31.02.2026")).isValid());
        QVERIFY(!DateText::fromText(QStringLiteral("2026-03-09")).isValid());
        QCOMPARE(DateText::toSqlDate(QDate(2026, 3, 9)).toString(), QStringLiteral("2026-03-09"));
        QVERIFY(DateText::toSqlDate(QDate()).isNull());
        const QDateTime stamp(QDate(2026, 3, 9), QTime(8, 5, 7));
        QCOMPARE(DateText::toSqlStamp(stamp).toString(), QStringLiteral("2026-03-09T08:05:07"));
        QCOMPARE(DateText::fromSqlStamp(DateText::toSqlStamp(stamp)), stamp);
        QCOMPARE(DateText::fromSqlStamp(QStringLiteral("2026-03-09T08:05:07.250")), stamp);
        for (const char *broken :
             {"", "2026-03-09", "2026-03-09 08:05:07", "2026-13-09T08:05:07", "2026-02-30T08:05:07",
              "2026-03-09T24:05:07", "2026-03-09T08:5:07 ", "20a6-03-09T08:05:07",
              "2026-03-09T08:05:٠٧"})
            QVERIFY2(!DateText::fromSqlStamp(QString::fromUtf8(broken)).isValid(), broken);
        QCOMPARE(DateText::fromSqlTime(DateText::toSqlTime(QTime(23, 59, 1))), QTime(23, 59, 1));
        QCOMPARE(DateText::fromSqlDate(QStringLiteral("2026-03-09T08:05:07")), QDate(2026, 3, 9));
        QCOMPARE(DateText::fromSqlDate(QStringLiteral("2026-03-09")), QDate(2026, 3, 9));
        for (const char *broken : {"", "2026-3-09", "2026-02-30", "09.03.2026", "2026/03/09"})
            QVERIFY2(!DateText::fromSqlDate(QString::fromUtf8(broken)).isValid(), broken);
    }

    void ageText_data()
    {
        QTest::addColumn<int>("days");
        QTest::addColumn<QString>("text");
        QTest::newRow("10000 days") << 10000 << "27 Yıl 4 Ay ";
        QTest::newRow("366 days") << 366 << "1 Yıl 0 Ay ";
        QTest::newRow("newborn") << 0 << "0 Yıl 0 Ay ";
        QTest::newRow("364 days") << 364 << "0 Yıl 12 Ay ";
        QTest::newRow("29 days") << 29 << "0 Yıl 0 Ay ";
    }
    void ageText()
    {
        QFETCH(int, days);
        QFETCH(QString, text);
        QCOMPARE(AgeText::fromDays(days), text);
        const QDate today(2026, 3, 10);
        QCOMPARE(AgeText::between(today.addDays(-days), today), text);
    }
};

QTEST_APPLESS_MAIN(TestTexts)
#include "tst_texts.moc"
