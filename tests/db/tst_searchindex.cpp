#include "ClinicFixture.h"

#include <QSqlRecord>
#include <QTest>

class TestSearchIndex : public QObject
{
    Q_OBJECT

private slots:
    void lowerCasesByTurkishRules_data()
    {
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<QVariant>("lowered");
        QTest::newRow("dotless I") << QVariant("IŞIK") << QVariant("ışık");
        QTest::newRow("dotted İ") << QVariant("İnci") << QVariant("inci");
        QTest::newRow("both") << QVariant("DİLEK IRMAK") << QVariant("dilek ırmak");
        QTest::newRow("empty") << QVariant("") << QVariant("");
        QTest::newRow("null") << QVariant() << QVariant();
        QTest::newRow("whole number") << QVariant(qint64(1000000001)) << QVariant("1000000001");
        QTest::newRow("fraction") << QVariant(2.5) << QVariant("2.5");
    }
    void lowerCasesByTurkishRules()
    {
        QFETCH(QVariant, value);
        QFETCH(QVariant, lowered);
        ClinicFixture clinic;
        const QSqlRecord row =
            clinic.db()
                .records(QStringLiteral("SELECT trlower(?), typeof(trlower(?))"), {value, value})
                .value(0);
        QCOMPARE(row.value(0).isNull(), lowered.isNull());
        QCOMPARE(row.value(0).toString(), lowered.toString());
        QCOMPARE(row.value(1).toString(),
                 lowered.isNull() ? QStringLiteral("null") : QStringLiteral("text"));
    }
};

QTEST_GUILESS_MAIN(TestSearchIndex)
#include "tst_searchindex.moc"
