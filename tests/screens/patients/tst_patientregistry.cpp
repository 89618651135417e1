/*
 * Exercises PatientRegistryWorkflow on a fresh ClinicFixture per test. It checks the previewed
 * file number, the validation refusals and their phone focus, and the upper-cased insert. It also
 * covers the update that copies name and tc into MUAYENE_TAKIP and Randevu, and the rollback when
 * that update fails. The rest covers blanking an old last-period date on lookup and the rules for
 * deleting a patient. startNew() switches the workflow back to a fresh insert, while save() on a
 * loaded patient updates that patient. Outcomes are read from the save result, the prompter's
 * texts and the database rows.
 */
#include "ClinicFixture.h"
#include "core/DateText.h"
#include "db/PatientRepository.h"
#include "screens/patients/PatientRegistryWorkflow.h"

#include <QSqlQuery>
#include <QTest>

namespace {

// Passes every check. Names are lowercase to exercise upper-casing, and birthDateChosen must be
// true or the untouched-date refusal fires.
PatientEntry validEntry(const QDate &today)
{
    PatientEntry entry;
    entry.patient.TCNo = QStringLiteral("12345678901");
    entry.patient.Adi = QStringLiteral("ayşe");
    entry.patient.Soyadi = QStringLiteral("yılmaz");
    entry.patient.AnneAdi = QStringLiteral("fatma");
    entry.patient.BabaAdi = QStringLiteral("ismail");
    entry.patient.DogumTarihi = today.addDays(-10000);
    entry.patient.GebelikTarihi = today.addDays(-50);
    entry.patient.KanGrubu = QStringLiteral("A RH (+)");
    entry.birthDateChosen = true;
    entry.phoneText = QStringLiteral("05321234567");
    return entry;
}

// The table name is formatted into the SQL text, so only fixed test names are passed.
int rows(Database &db, const QString &table)
{
    return db.scalar(QStringLiteral("SELECT count(*) FROM %1").arg(table)).toInt();
}

} // namespace

class TestPatientRegistry : public QObject
{
    Q_OBJECT

private slots:
    // The file number is 1000000000 plus the next row number. With 56 rows present, startNew()
    // previews 1000000057.
    void fileNumberFollowsTheRowNumber()
    {
        ClinicFixture clinic;
        PatientRegistryWorkflow registry(clinic.context());
        QCOMPARE(registry.fileNumber(), 1000000001);
        for (int i = 0; i < 56; ++i)
            clinic.db().insert(QStringLiteral("Hastalar"), {{QStringLiteral("Adi"), "X"}});
        registry.startNew();
        QCOMPARE(registry.fileNumber(), 1000000057);

        // The number shown is the one the save writes, even when the last patient was
        // deleted meanwhile (row numbers are not reused).
        clinic.db().exec(QStringLiteral("DELETE FROM Hastalar WHERE no = 56"));
        registry.startNew();
        QCOMPARE(registry.fileNumber(), 1000000057);
        QVERIFY(registry.save(validEntry(clinic.clock.today())).saved);
        QCOMPARE(registry.loadedPatient()->no, 57);
        QCOMPARE(registry.loadedPatient()->DosyaNo, 1000000057);
    }

    // field picks which part of the valid entry to spoil, and for "birth" the value is days back
    // from today. Only the phone refusals move focus to the phone field. A bare "05" counts as
    // empty, and a whitespace-only name counts as missing.
    void refusals_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("message");
        QTest::addColumn<bool>("phoneFocus");
        QTest::newRow("no tc") << "tc"
                               << ""
                               << "T.C Kimlik Numarası ya da Pasaport Numarası Boş olamaz."
                               << false;
        QTest::newRow("no name") << "name"
                                 << " "
                                 << "Hasta Adı Boş olamaz." << false;
        QTest::newRow("no surname") << "surname"
                                    << ""
                                    << "Hasta Soyadı Boş olamaz." << false;
        QTest::newRow("bare prefix") << "phone"
                                     << "05"
                                     << "Hasta Telefon Numarası Boş olamaz." << true;
        QTest::newRow("empty phone") << "phone"
                                     << ""
                                     << "Hasta Telefon Numarası Boş olamaz." << true;
        QTest::newRow("ten digits")
            << "phone"
            << "0532123456"
            << "Hasta Telefon Numarasını tam ve eksiksiz doldurunuz." << true;
        QTest::newRow("not a mobile")
            << "phone"
            << "02121234567"
            << "Telefon numarası geçerli bir formatta değil. Lütfen 05 ile başlayan bir cep "
               "telefonu numarası yazınız (örnek: 0532 111 22 33)."
            << true;
        // A date 36501 days back gets the same message as a date never chosen. A date one day
        // ahead gets the future-date message.
        QTest::newRow("birth too old") << "birth"
                                       << "36501"
                                       << "Hasta Doğum Tarihi Boş olamaz." << false;
        QTest::newRow("birth untouched") << "untouched"
                                         << ""
                                         << "Hasta Doğum Tarihi Boş olamaz." << false;
        QTest::newRow("birth in future") << "birth"
                                         << "-1"
                                         << "Hasta Doğum Tarihi bugünden sonra olamaz." << false;
        QTest::newRow("tc of 10") << "tc"
                                  << "1234567890"
                                  << "T.C Kimlik Numarası en az 11 basamaklı olmak zorundadır."
                                  << false;
    }
    void refusals()
    {
        QFETCH(QString, field);
        QFETCH(QString, value);
        QFETCH(QString, message);
        QFETCH(bool, phoneFocus);
        ClinicFixture clinic;
        PatientRegistryWorkflow registry(clinic.context());
        PatientEntry entry = validEntry(clinic.clock.today());
        if (field == QLatin1String("tc"))
            entry.patient.TCNo = value;
        else if (field == QLatin1String("name"))
            entry.patient.Adi = value;
        else if (field == QLatin1String("surname"))
            entry.patient.Soyadi = value;
        else if (field == QLatin1String("phone"))
            entry.phoneText = value;
        else if (field == QLatin1String("birth"))
            entry.patient.DogumTarihi = clinic.clock.today().addDays(-value.toInt());
        else
            entry.birthDateChosen = false;

        // After a refusal, no Hastalar row exists and no patient is loaded, so the next save would
        // still insert.
        const auto result = registry.save(entry);
        QVERIFY(!result.saved);
        QCOMPARE(result.focus == PatientRegistryWorkflow::Focus::Phone, phoneFocus);
        QCOMPARE(clinic.prompter.texts(), QStringList{message});
        QCOMPARE(rows(clinic.db(), QStringLiteral("Hastalar")), 0);
        QVERIFY(!registry.isPatientLoaded());
    }

    // Upper-casing follows Turkish rules: "ismail" becomes "İSMAİL" with dotted capitals, and
    // "yılmaz" becomes "YILMAZ". The save time comes from the fixture clock, and the first file
    // number is 1000000001.
    void newPatientIsSavedUpperCasedAndLoaded()
    {
        ClinicFixture clinic;
        PatientRegistryWorkflow registry(clinic.context());
        QVERIFY(registry.save(validEntry(clinic.clock.today())).saved);
        QCOMPARE(clinic.prompter.texts(),
                 QStringList{QStringLiteral("Hasta Başarılı bir şekilde kayıt edildi.")});
        QVERIFY(registry.isPatientLoaded());
        const Patient saved = *PatientRepository(clinic.db()).findByTc("12345678901");
        QCOMPARE(saved.Adi, QStringLiteral("AYŞE"));
        QCOMPARE(saved.Soyadi, QStringLiteral("YILMAZ"));
        QCOMPARE(saved.BabaAdi, QStringLiteral("İSMAİL"));
        QCOMPARE(saved.Telefon, QStringLiteral("05321234567"));
        QCOMPARE(saved.Kayit, clinic.clock.now());
        QCOMPARE(saved.DosyaNo, 1000000001);
        QCOMPARE(saved.GebelikTarihi, clinic.clock.today().addDays(-50));
    }

    void aSecondPatientWithTheSameTcIsRefused()
    {
        ClinicFixture clinic;
        PatientRegistryWorkflow registry(clinic.context());
        QVERIFY(registry.save(validEntry(clinic.clock.today())).saved);
        // startNew() makes the next save an insert. The twin is then refused by tc, the message
        // names the existing patient and only one row remains.
        registry.startNew();
        PatientEntry twin = validEntry(clinic.clock.today());
        twin.patient.Adi = QStringLiteral("ZEYNEP");
        QVERIFY(!registry.save(twin).saved);
        QVERIFY(clinic.prompter.lastText().startsWith(QStringLiteral(
            "Bu T.C. Kimlik Numarası ile kayıtlı başka bir hasta var: AYŞE YILMAZ")));
        QCOMPARE(rows(clinic.db(), QStringLiteral("Hastalar")), 1);

        // Nor may an update take another patient's number.
        PatientEntry other = validEntry(clinic.clock.today());
        other.patient.TCNo = QStringLiteral("22222222222");
        registry.startNew();
        // The second patient stays loaded, so the next save is an update. Taking the first
        // patient's tc is refused and the old tc is kept.
        QVERIFY(registry.save(other).saved);
        other.patient.TCNo = QStringLiteral("12345678901");
        QVERIFY(!registry.save(other).saved);
        QVERIFY(PatientRepository(clinic.db()).findByTc("22222222222"));
    }

    void updateCarriesTheIdentityEverywhere()
    {
        ClinicFixture clinic;
        PatientRegistryWorkflow registry(clinic.context());
        QVERIFY(registry.save(validEntry(clinic.clock.today())).saved);
        const qint64 no = registry.loadedNo();
        Database &db = clinic.db();
        // One MUAYENE_TAKIP row and one Randevu row belong to this patient, and a Randevu row for
        // no + 1 belongs to someone else and must stay untouched.
        db.insert(QStringLiteral("MUAYENE_TAKIP"),
                  {{QStringLiteral("HASTA_NO"), no}, {QStringLiteral("HASTA_SOYADI"), "YILMAZ"}});
        db.insert(QStringLiteral("Randevu"), {{QStringLiteral("MusteriNo"), no},
                                              {QStringLiteral("AdiSoyadi"), "AYŞE YILMAZ"}});
        db.insert(QStringLiteral("Randevu"), {{QStringLiteral("MusteriNo"), no + 1},
                                              {QStringLiteral("AdiSoyadi"), "BAŞKA HASTA"}});

        PatientEntry changed = validEntry(clinic.clock.today());
        changed.patient.Soyadi = QStringLiteral("demir");
        changed.patient.TCNo = QStringLiteral("12345678902");
        // Cleared so that only the update's message is compared.
        clinic.prompter.clear();
        QVERIFY(registry.save(changed).saved);
        QCOMPARE(clinic.prompter.texts(),
                 QStringList{QStringLiteral("Hasta Başarılı bir şekilde Güncellendi.")});
        QCOMPARE(db.scalar("SELECT HASTA_SOYADI || HASTA_TC FROM MUAYENE_TAKIP").toString(),
                 QStringLiteral("DEMİR12345678902"));
        QCOMPARE(
            db.scalar("SELECT AdiSoyadi || TCNo FROM Randevu WHERE MusteriNo = ?", {no}).toString(),
            QStringLiteral("AYŞE DEMİR12345678902"));
        QCOMPARE(
            db.scalar("SELECT AdiSoyadi FROM Randevu WHERE MusteriNo = ?", {no + 1}).toString(),
            QStringLiteral("BAŞKA HASTA"));
        QCOMPARE(registry.loadedPatient()->DosyaNo, 1000000001);
    }

    void aFailedUpdateChangesNothing()
    {
        ClinicFixture clinic;
        PatientRegistryWorkflow registry(clinic.context());
        QVERIFY(registry.save(validEntry(clinic.clock.today())).saved);
        const qint64 no = registry.loadedNo();
        Database &db = clinic.db();
        db.insert(QStringLiteral("MUAYENE_TAKIP"),
                  {{QStringLiteral("HASTA_NO"), no}, {QStringLiteral("HASTA_SOYADI"), "YILMAZ"}});
        db.insert(QStringLiteral("Randevu"), {{QStringLiteral("MusteriNo"), no}});
        // Makes every update of Randevu fail with "kilitli".
        TestSql::failWrites(db, QStringLiteral("BEFORE UPDATE"), QStringLiteral("Randevu"),
                            QStringLiteral("kilitli"));

        PatientEntry changed = validEntry(clinic.clock.today());
        changed.patient.Soyadi = QStringLiteral("DEMİR");
        // The failing Randevu update must leave both Hastalar and MUAYENE_TAKIP as they were, so
        // the writes succeed or fail together.
        QVERIFY(!registry.save(changed).saved);
        QVERIFY(clinic.prompter.lastText().startsWith(QStringLiteral("Hasta kaydedilemedi: ")));
        QCOMPARE(db.scalar("SELECT Soyadi FROM Hastalar").toString(), QStringLiteral("YILMAZ"));
        QCOMPARE(db.scalar("SELECT HASTA_SOYADI FROM MUAYENE_TAKIP").toString(),
                 QStringLiteral("YILMAZ"));
    }

    void lastPeriodOlderThan1000DaysLoadsBlank_data()
    {
        QTest::addColumn<int>("age");
        QTest::addColumn<bool>("shown");
        // 1000 days back is still shown, while 1001 days loads as an invalid date.
        QTest::newRow("1000 days") << 1000 << true;
        QTest::newRow("1001 days") << 1001 << false;
    }
    void lastPeriodOlderThan1000DaysLoadsBlank()
    {
        QFETCH(int, age);
        QFETCH(bool, shown);
        ClinicFixture clinic;
        Patient patient;
        patient.TCNo = QStringLiteral("12345678901");
        patient.GebelikTarihi = clinic.clock.today().addDays(-age);
        PatientRepository(clinic.db()).insert(patient);
        PatientRegistryWorkflow registry(clinic.context());
        // An unknown tc returns nothing and leaves no patient loaded.
        QVERIFY(!registry.lookup(QStringLiteral("99999999999")));
        QVERIFY(!registry.isPatientLoaded());
        const std::optional<Patient> loaded = registry.lookup(QStringLiteral("12345678901"));
        QVERIFY(loaded);
        QCOMPARE(loaded->GebelikTarihi.isValid(), shown);
        QVERIFY(registry.isPatientLoaded());
    }

    void deleteOnlyWithoutAdmissionsAndAfterTheQuestion()
    {
        ClinicFixture clinic;
        PatientRepository patients(clinic.db());
        const qint64 kept = patients.insert(Patient());
        const qint64 asked = patients.insert(Patient());
        clinic.db().insert(QStringLiteral("Randevu"), {{QStringLiteral("MusteriNo"), kept}});
        PatientRegistryWorkflow registry(clinic.context());

        // kept has a Randevu row, so removal is refused with a message.
        QVERIFY(!registry.remove(kept));
        QCOMPARE(clinic.prompter.lastText(),
                 QStringLiteral("Seçili Hastanın, Kabulü mevcut olduğundan silmenize izin "
                                "verilememiştir."));
        // The first answer is No and leaves the patient in place; the second is Yes and deletes.
        // The question is the last message, so a successful delete adds no message after it.
        clinic.prompter.answer({false, true});
        QVERIFY(!registry.remove(asked));
        QVERIFY(patients.findByNo(asked));
        QVERIFY(registry.remove(asked));
        QVERIFY(!patients.findByNo(asked));
        QCOMPARE(clinic.prompter.messages().last().text,
                 QStringLiteral("Hastayı Silmek İstediğinizden Emin misiniz ?"));
        QVERIFY(patients.findByNo(kept));
    }
};

QTEST_GUILESS_MAIN(TestPatientRegistry)
#include "tst_patientregistry.moc"
