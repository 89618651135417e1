#include "ClinicFixture.h"
#include "db/PatientRepository.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <QTest>

namespace {

qint64 addPatient(Database &db, const QString &name, const QString &surname, const QVariant &tc)
{
    const qint64 no = db.insert(QStringLiteral("Hastalar"), {{QStringLiteral("Adi"), name},
                                                             {QStringLiteral("Soyadi"), surname},
                                                             {QStringLiteral("TCNo"), tc}});
    db.exec(QStringLiteral("UPDATE Hastalar SET DosyaNo = 1000000000 + no WHERE no = ?"), {no});
    return no;
}

qint64 addExamination(Database &db, qint64 patientNo, const QString &name, const QString &surname,
                      const QVariant &tc, const QDate &day, bool billed)
{
    return db.insert(QStringLiteral("MUAYENE_TAKIP"),
                     {{QStringLiteral("HASTA_NO"), patientNo},
                      {QStringLiteral("HASTA_ADI"), name},
                      {QStringLiteral("HASTA_SOYADI"), surname},
                      {QStringLiteral("HASTA_TC"), tc},
                      {QStringLiteral("TARIH"), day.toString(Qt::ISODate)},
                      {QStringLiteral("FATURALI"), billed ? 1 : 0},
                      {QStringLiteral("PROTOKOL_NO"), QString::number(7000000000 + patientNo)}});
}

// The index holds every row of its table, the columns lower-cased by trlower, and is whole.
void verifyIndexHoldsItsTable(Database &db, const QString &table, const QString &key,
                              const QStringList &columns)
{
    const QString index = table + QStringLiteral("_arama");
    QStringList lowered;
    for (const QString &column : columns)
        lowered << QStringLiteral("trlower(\"%1\")").arg(column);
    const auto rows = [&db](const QString &sql) {
        QStringList result;
        for (const QSqlRecord &record : db.records(sql)) {
            QStringList cells;
            for (int i = 0; i < record.count(); ++i)
                cells << record.value(i).toString() + u'/' +
                             QString::number(record.value(i).isNull());
            result << cells.join(u'|');
        }
        return result;
    };
    QCOMPARE(rows(QStringLiteral("SELECT rowid, %1 FROM \"%2\" ORDER BY rowid")
                      .arg(columns.join(QStringLiteral(", ")), index)),
             rows(QStringLiteral("SELECT \"%1\", %2 FROM \"%3\" ORDER BY 1")
                      .arg(key, lowered.join(QStringLiteral(", ")), table)));
    db.exec(QStringLiteral("INSERT INTO \"%1\" (\"%1\") VALUES ('integrity-check')").arg(index));
}

void verifyIndexesHoldTheirTables(Database &db)
{
    verifyIndexHoldsItsTable(db, QStringLiteral("Hastalar"), QStringLiteral("no"),
                             {QStringLiteral("Adi"), QStringLiteral("Soyadi"),
                              QStringLiteral("TCNo"), QStringLiteral("DosyaNo")});
    verifyIndexHoldsItsTable(db, QStringLiteral("MUAYENE_TAKIP"), QStringLiteral("MUAYENE_NO"),
                             {QStringLiteral("HASTA_ADI"), QStringLiteral("HASTA_SOYADI"),
                              QStringLiteral("HASTA_TC"), QStringLiteral("PROTOKOL_NO")});
}

} // namespace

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

    // Every write to the two tables reaches the index: a new patient and examination, a name
    // and a T.C. number corrected (and carried into the examinations), a protocol number
    // changed, a row renumbered, rows deleted.
    void indexFollowsEveryWrite()
    {
        ClinicFixture clinic;
        Database &db = clinic.db();
        PatientRepository patients(db);
        const qint64 other =
            addPatient(db, QStringLiteral("IŞIK"), QStringLiteral("DİLEK"), QVariant());
        addExamination(db, other, QStringLiteral("IŞIK"), QStringLiteral("DİLEK"), QVariant(),
                       QDate(2026, 3, 8), true);
        const qint64 no = addPatient(db, QStringLiteral("AYŞEGÜL"), QStringLiteral("TAN"),
                                     QStringLiteral("12345678901"));
        const qint64 visit =
            addExamination(db, no, QStringLiteral("AYŞEGÜL"), QStringLiteral("TAN"),
                           QStringLiteral("12345678901"), QDate(2026, 3, 9), false);
        verifyIndexesHoldTheirTables(db);

        Patient patient = *patients.findByNo(no);
        patient.Adi = QStringLiteral("İPEK");
        patient.TCNo = QStringLiteral("98765432109");
        patients.updateWithIdentity(patient);
        db.exec(QStringLiteral("UPDATE MUAYENE_TAKIP SET PROTOKOL_NO = '7000099999' WHERE "
                               "MUAYENE_NO = ?"),
                {visit});
        verifyIndexesHoldTheirTables(db);

        db.exec(QStringLiteral("UPDATE Hastalar SET no = 40 WHERE no = ?"), {no});
        db.exec(QStringLiteral("UPDATE MUAYENE_TAKIP SET MUAYENE_NO = 50 WHERE MUAYENE_NO = ?"),
                {visit});
        verifyIndexesHoldTheirTables(db);

        patients.remove(40);
        db.exec(QStringLiteral("DELETE FROM MUAYENE_TAKIP WHERE MUAYENE_NO = 50"));
        verifyIndexesHoldTheirTables(db);
        QCOMPARE(db.scalar(QStringLiteral("SELECT count(*) FROM MUAYENE_TAKIP_arama")).toInt(), 1);
    }
};

QTEST_GUILESS_MAIN(TestSearchIndex)
#include "tst_searchindex.moc"
