/*
 * Tests the patient search of PatientRepository on a new clinic database built by ClinicFixture,
 * one per test, so no rows pass between tests. The data-driven test runs each search column and
 * text over the same five patients and compares the surnames found, in the order the query returns
 * them. Further tests check the order and date text of an empty search, that trcontains takes a
 * new text each time one prepared statement runs again, and that findByTc reads back the fields
 * insert wrote.
 */
#include "ClinicFixture.h"
#include "ClinicRecords.h"
#include "db/PatientRepository.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QTest>

using Column = PatientRepository::SearchColumn;
// Lets QTest::addColumn and QFETCH carry the search column through the data table.
Q_DECLARE_METATYPE(PatientRepository::SearchColumn)

class TestPatientSearch : public QObject
{
    Q_OBJECT

    static void addPatient(PatientRepository &patients, const QString &name, const QString &surname,
                           const QString &tc, const QDate &birth)
    {
        Patient patient = ClinicRecords::registered(name, tc, birth);
        // Only the surname and phone are set on top of what ClinicRecords::registered returns.
        patient.Soyadi = surname;
        patient.Telefon = QStringLiteral("05321234567");
        patients.insert(patient);
    }

    // Column 2 is the surname, so a test's expected list states both which patients a search found
    // and their order.
    static QStringList surnames(QSqlQuery query)
    {
        QStringList result;
        while (query.next())
            result << query.value(2).toString();
        return result;
    }

private slots:
    void liveSearch_data()
    {
        QTest::addColumn<Column>("column");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("found");
        QTest::newRow("apostrophe") << Column::Soyadi << "O'NEIL" << QStringList{"O'NEIL"};
        // Must find nothing: matched as letters this text fits no name, while read as SQL the OR
        // 1=1 would list every patient.
        QTest::newRow("injection") << Column::Adi << "' OR 1=1 --" << QStringList{};
        QTest::newRow("quote only") << Column::Soyadi << "'" << QStringList{"O'NEIL"};
        // Lower-case ayşe finds AYŞE and AYŞEGÜL, so a name matches when it contains the text,
        // with case ignored.
        QTest::newRow("ayşe") << Column::Adi << "ayşe" << QStringList{"YILMAZ", "ÇELİK"};
        QTest::newRow("ışık") << Column::Soyadi << "ışık" << QStringList{"IŞIK"};
        QTest::newRow("istanbul") << Column::Adi << "istanbul" << QStringList{"DEMİR"};
        QTest::newRow("Ş finds ş") << Column::Adi << "Ş" << QStringList{"YILMAZ", "ÇELİK"};
        // % and _ are LIKE wildcards; no name holds them, so finding nothing shows they are taken
        // as plain letters.
        QTest::newRow("percent is a letter") << Column::Adi << "%" << QStringList{};
        QTest::newRow("underscore is a letter") << Column::Adi << "_" << QStringList{};
        QTest::newRow("tc part") << Column::TCNo << "0002" << QStringList{"ÇELİK"};
        // Patient numbers follow the order of insertion, so MARY O'NEIL, added third, is number 3.
        QTest::newRow("patient number") << Column::No << "3" << QStringList{"O'NEIL"};
        QTest::newRow("file number") << Column::DosyaNo << "1000000003" << QStringList{"O'NEIL"};
    }
    void liveSearch()
    {
        QFETCH(Column, column);
        QFETCH(QString, text);
        QFETCH(QStringList, found);
        ClinicFixture clinic;
        PatientRepository patients(clinic.db());
        addPatient(patients, "AYŞE", "YILMAZ", "10000000001", QDate(1990, 1, 2));
        addPatient(patients, "AYŞEGÜL", "ÇELİK", "10000000002", QDate(1985, 5, 6));
        addPatient(patients, "MARY", "O'NEIL", "10000000003", QDate(1979, 12, 31));
        // An invalid QDate stands for a patient without a birth date.
        addPatient(patients, "İSTANBUL", "DEMİR", "10000000004", QDate());
        addPatient(patients, "ALİ", "IŞIK", "10000000005", QDate(2001, 7, 8));
        // Each file number is derived from the row number: O'NEIL, number 3, gets 1000000003,
        // which the file number case searches for.
        clinic.db().exec("UPDATE Hastalar SET DosyaNo = 1000000000 + no");
        QCOMPARE(surnames(clinic.db().exec(patients.listQuery(column, text))), found);
    }

    void emptySearchListsEveryPatientNewestFirstWithDateText()
    {
        ClinicFixture clinic;
        PatientRepository patients(clinic.db());
        addPatient(patients, "AYŞE", "YILMAZ", "10000000001", QDate(1990, 1, 2));
        addPatient(patients, "ALİ", "IŞIK", "10000000005", QDate());
        QSqlQuery query = clinic.db().exec(patients.listQuery(Column::Adi, QString()));
        QVERIFY(query.next());
        // ALİ IŞIK was added last and comes first, so an empty search lists the newest patient
        // first.
        QCOMPARE(query.value(2).toString(), QStringLiteral("IŞIK"));
        // Column 11 is the birth date as text, empty for a patient without one and dd.MM.yyyy
        // otherwise, as the next row shows.
        QVERIFY(query.value(11).toString().isEmpty());
        QVERIFY(query.next());
        QCOMPARE(query.value(11).toString(), QStringLiteral("02.01.1990"));
        QVERIFY(!query.next());
    }

    // The search text is prepared once per statement: running the statement again with
    // another text, or a text with letters after one without, must not reuse the old one.
    void sameStatementWithAnotherText()
    {
        ClinicFixture clinic;
        PatientRepository patients(clinic.db());
        addPatient(patients, "AYŞE", "YILMAZ", "10000000001", QDate(1990, 1, 2));
        addPatient(patients, "ALİ", "IŞIK", "20000000002", QDate(2001, 7, 8));
        QSqlQuery query(clinic.db().connection());
        // The TC number and first name are joined into one text, so a search can run across the
        // two.
        QVERIFY(query.prepare("SELECT Soyadi FROM Hastalar WHERE trcontains(TCNo || Adi, ?) "
                              "ORDER BY no"));
        const auto found = [&query](const QString &text) {
            query.addBindValue(text);
            if (!query.exec())
                return QStringList{query.lastError().text()};
            QStringList surnames;
            while (query.next())
                surnames << query.value(0).toString();
            return surnames;
        };
        QCOMPARE(found("0001"), QStringList{"YILMAZ"});
        QCOMPARE(found("2"), QStringList{"IŞIK"});
        // The joined texts are 10000000001AYŞE and 20000000002ALİ; 1ali occurs in neither, while
        // 2ali occurs in the second, case ignored.
        QCOMPARE(found("1ali"), QStringList{});
        QCOMPARE(found("2ali"), QStringList{"IŞIK"});
        QCOMPARE(found("0"), (QStringList{"YILMAZ", "IŞIK"}));
    }

    void foundByTcWithAllFields()
    {
        ClinicFixture clinic;
        PatientRepository patients(clinic.db());
        Patient patient;
        patient.Adi = QStringLiteral("AYŞE");
        patient.EMail = QStringLiteral("ayse@example.com");
        patient.NOT = QStringLiteral("Penisilin alerjisi");
        patient.TCNo = QStringLiteral("12345678901");
        patient.GebelikTarihi = QDate(2026, 1, 20);
        patient.Kayit = QDateTime(QDate(2026, 3, 10), QTime(9, 30));
        patient.DosyaNo = 1000000001;
        const qint64 no = patients.insert(patient);
        const std::optional<Patient> found = patients.findByTc(QStringLiteral("12345678901"));
        QVERIFY(found);
        QCOMPARE(found->no, no);
        QCOMPARE(found->EMail, patient.EMail);
        QCOMPARE(found->NOT, patient.NOT);
        QCOMPARE(found->GebelikTarihi, patient.GebelikTarihi);
        QCOMPARE(found->Kayit, patient.Kayit);
        QCOMPARE(found->DosyaNo, 1000000001);
        // The birth date was never set, so it reads back as an invalid date.
        QVERIFY(!found->DogumTarihi.isValid());
        QVERIFY(!patients.findByTc(QStringLiteral("' OR 1=1 --")));
    }
};

QTEST_GUILESS_MAIN(TestPatientSearch)
#include "tst_patientsearch.moc"
