/*
 * Tests how CallWorkflow loads a patient into a shared ExaminationState and ExaminationForm, both
 * from an admission (call) and from a stored examination (open). Each test builds a Scene, which
 * registers one patient in the fixture database and keeps the state and form that every workflow
 * in that test writes to. Tests insert admissions, examinations and saved diagnoses, call or open,
 * and then check the state flags, form fields and the draft rows in gecici_ICD_MUAYENE. Some tests
 * go on to save through ExaminationSaveWorkflow, EpicrisisWorkflow or DetailedUltrasoundWorkflow
 * and read the stored rows back.
 */
#include "ClinicFixture.h"
#include "ClinicRecords.h"
#include "db/DetailedUltrasoundRepository.h"
#include "db/DiagnosisRepository.h"
#include "db/EpicrisisRepository.h"
#include "screens/clinical/DiagnosisSearchWorkflow.h"
#include "screens/polyclinic/CallWorkflow.h"
#include "screens/polyclinic/DetailedUltrasoundWorkflow.h"
#include "screens/polyclinic/EpicrisisWorkflow.h"
#include "screens/polyclinic/ExaminationForm.h"
#include "screens/polyclinic/ExaminationSaveWorkflow.h"
#include "screens/polyclinic/ExaminationState.h"

#include <QSqlQuery>
#include <QTest>

using F = ExaminationForm;

namespace {

// Each test slot builds its own Scene, so it starts with a fresh fixture database, an empty state
// and an empty form. The constructor registers the one patient whose values later show up in the
// form fields.
struct Scene
{
    ClinicFixture clinic;
    ExaminationState state;
    ExaminationForm form;
    // Stays zero until the constructor stores the inserted patient's number. admit and
    // saveDiagnosis write it into their rows.
    qint64 patientNo = 0;

    Scene()
    {
        Patient p = ClinicRecords::registered();
        // The fixture clock reads 10.03.2026, the date a fresh control visit shows. 10000 days
        // before that gives the age text "27 Yıl 4 Ay " that waitingAdmission expects.
        p.DogumTarihi = clinic.clock.today().addDays(-10000);
        // 100 days back is 30.11.2025. 100 days is 14 weeks and 2 days, which gives the "14
        // Haftalık 2 Günlük " week text. The expected Termin of 06.09.2026 is 280 days after
        // 30.11.2025.
        p.GebelikTarihi = clinic.clock.today().addDays(-100);
        p.KanGrubu = QStringLiteral("A RH (+)");
        // G and P are stored as text. waitingAdmission expects this G value in both the G and JG
        // fields, and this P value in JP.
        p.HASTA_G = QStringLiteral("2");
        p.HASTA_P = QStringLiteral("1");
        p.Kilo = QStringLiteral("64");
        p.MedeniHali = QStringLiteral("Evli");
        p.Telefon = QStringLiteral("05321234567");
        // These history fields feed EpiOzgecmis, where diseases and operations are joined with
        // CRLF, and EpiSoygecmis.
        p.GecirmisOlduguHastaliklar = QStringLiteral("Astım");
        p.GecirmisOlduguAmeliyatlar = QStringLiteral("Apandisit");
        p.AileviHastaliklar = QStringLiteral("Diyabet");
        p.KullandigiIlaclar = QStringLiteral("Folik asit");
        patientNo = ClinicRecords::patient(clinic.db(), p);
    }

    // Inserts an admission of this patient dated today and returns its number for call. A kind of
    // 1 is the one tabFollowsTheExaminationKind maps to the pregnancy tab. The complaint stays
    // empty unless one is given.
    qint64 admit(const QString &status, const QString &protocol, qint64 kind = 1,
                 const QString &complaint = QString())
    {
        ClinicRecords::AdmissionRow visit;
        visit.patientNo = patientNo;
        visit.name = QStringLiteral("AYŞE YILMAZ");
        visit.tc = QStringLiteral("12345678901");
        visit.day = clinic.clock.today();
        visit.status = status;
        visit.protocolNo = protocol;
        visit.kind = kind;
        visit.complaint = complaint;
        return ClinicRecords::admission(clinic.db(), visit);
    }

    void saveDiagnosis(const QString &protocol, const QString &code)
    {
        // Writes straight into ICD_MUAYENE, not into the drafts. Tests can then check which saved
        // diagnoses a call copies into gecici_ICD_MUAYENE. The description is built from the code,
        // e.g. "tanı O80".
        clinic.db().insert(QStringLiteral("ICD_MUAYENE"),
                           {{QStringLiteral("ICD_kodu"), code},
                            {QStringLiteral("ICD_aciklama"), QStringLiteral("tanı ") + code},
                            {QStringLiteral("Hasta_No"), patientNo},
                            {QStringLiteral("PROTOKOL_NO"), protocol}});
    }

    CallWorkflow::Outcome call(qint64 admissionNo)
    {
        // Once a patient is selected, CallWorkflow asks before replacing it. Queuing a yes here
        // lets repeated calls go through. Tests that need a No build CallWorkflow themselves.
        if (state.HastaSecildi)
            clinic.prompter.answer({true}); // "Seçilmiş Hastanız Mevcut, ..."
        return CallWorkflow(clinic.context(), state, form).call(admissionNo);
    }

    // Attaches a diagnosis and saves (or updates) the called visit.
    void save()
    {
        // Attaches Z34.0 before saving. The yes queued next answers any confirmation asked during
        // the save.
        DiagnosisSearchWorkflow(clinic.context(), state)
            .attach(QStringLiteral("Z34.0"), QStringLiteral("tanı"));
        clinic.prompter.answer({true});
        // A failing QCOMPARE only returns from this helper. The calling test keeps running, though
        // Qt has already marked it failed.
        QCOMPARE(ExaminationSaveWorkflow(clinic.context(), state, form).save(),
                 ExaminationSaveWorkflow::Outcome::Saved);
    }

    // Runs a query that yields one value, with positional parameters bound in order.
    QVariant value(const QString &sql, const QVariantList &params = {})
    {
        return clinic.db().scalar(sql, params);
    }

    QStringList drafts()
    {
        QStringList rows;
        // Returns each draft as "code@protocol" in nosu order, from every workstation. Tests
        // therefore check both which codes were copied and which protocol they were tagged with,
        // e.g. "O26.8@7000000002".
        QSqlQuery query = clinic.db().exec(QStringLiteral(
            "SELECT ICD_kodu || '@' || PROTOKOL_NO FROM gecici_ICD_MUAYENE ORDER BY nosu"));
        while (query.next())
            rows << query.value(0).toString();
        return rows;
    }
};

} // namespace

// Each slot checks one path through CallWorkflow::call or CallWorkflow::open against a fresh
// Scene.
class TestCallPatient : public QObject
{
    Q_OBJECT

private slots:
    // A waiting admission is a new examination: it is not updating and shows the "Kaydet" caption.
    // The complaint from the admission fills the Sikayet, JSikayet and EpiSikayet fields.
    void waitingAdmission()
    {
        Scene scene;
        const qint64 admission = scene.admit(Admission::Waiting, QStringLiteral("7000000001"), 1,
                                             QStringLiteral("Bulantı"));
        QCOMPARE(scene.call(admission), CallWorkflow::Outcome::Called);
        const ExaminationState &state = scene.state;
        const ExaminationForm &form = scene.form;
        QVERIFY(state.HastaSecildi);
        QVERIFY(!state.updating);
        QCOMPARE(state.saveCaption(), QStringLiteral("Kaydet"));
        QCOMPARE(state.protocolNo, QStringLiteral("7000000001"));
        QCOMPARE(state.patientNo, scene.patientNo);
        QCOMPARE(state.ageText, QStringLiteral("27 Yıl 4 Ay "));
        QCOMPARE(state.tab, ExaminationState::Tab::Pregnancy);
        for (F::Field field : {F::G, F::JG})
            QCOMPARE(form.value(field), QStringLiteral("2"));
        QCOMPARE(form.value(F::JP), QStringLiteral("1"));
        QCOMPARE(form.value(F::JKilo), QStringLiteral("64"));
        QCOMPARE(form.value(F::KadinKanGrubu), QStringLiteral("A RH (+)"));
        QCOMPARE(form.value(F::Sikayet), QStringLiteral("Bulantı"));
        QCOMPARE(form.value(F::JSikayet), QStringLiteral("Bulantı"));
        QCOMPARE(form.value(F::EpiSikayet), QStringLiteral("Bulantı"));
        QCOMPARE(form.value(F::EpiOzgecmis),
                 QStringLiteral("Geçirdiği Hastalıklar : Astım\r\nGeçirdiği Ameliyatlar : "
                                "Apandisit"));
        QCOMPARE(form.value(F::EpiSoygecmis), QStringLiteral("Diyabet"));
        QCOMPARE(form.value(F::HaftaMetni), QStringLiteral("14 Haftalık 2 Günlük "));
        QCOMPARE(form.value(F::UsgHaftaMetni), QStringLiteral("14 Haftalık 2 Günlük "));
        QCOMPARE(form.value(F::Termin), QStringLiteral("06.09.2026"));
        QVERIFY(state.pregnancySat.shown() && state.gynaecologySat.shown() &&
                state.ultrasoundSat.shown());
        // The pregnancy S.A.T takes the patient's GebelikTarihi, 30.11.2025.
        QCOMPARE(state.pregnancySat.date.value_or(QDate()), QDate(2025, 11, 30));
    }

    // Maps each admission kind to the tab expected after the call. Kind 7 matches no known kind
    // and falls back to the gynaecology tab.
    void tabFollowsTheExaminationKind_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("tab");
        QTest::newRow("pregnancy") << 1 << int(ExaminationState::Tab::Pregnancy);
        QTest::newRow("gynaecology") << 2 << int(ExaminationState::Tab::Gynaecology);
        QTest::newRow("detailed ultrasound") << 3 << int(ExaminationState::Tab::DetailedUltrasound);
        QTest::newRow("unknown") << 7 << int(ExaminationState::Tab::Gynaecology);
    }
    void tabFollowsTheExaminationKind()
    {
        QFETCH(int, kind);
        QFETCH(int, tab);
        Scene scene;
        scene.call(scene.admit(Admission::Waiting, QStringLiteral("7000000001"), kind));
        QCOMPARE(int(scene.state.tab), tab);
    }

    // A waiting control visit takes over the previous examination of protocol 7000000001. It also
    // takes that visit's diagnoses.
    void controlVisitCarriesThePreviousVisitOver()
    {
        Scene scene;
        ClinicRecords::examination(
            scene.clinic.db(),
            {{QStringLiteral("HASTA_NO"), scene.patientNo},
             {QStringLiteral("PROTOKOL_NO"), QStringLiteral("7000000001")},
             {QStringLiteral("TARIH"), QStringLiteral("2026-02-01")},
             {QStringLiteral("HASTA_G"), QString()},
             {QStringLiteral("HASTA_P"), QStringLiteral("3")},
             {QStringLiteral("SIKAYET_HIKAYESI"), QStringLiteral("Eski şikayet")},
             {QStringLiteral("HASTA_VAJEN"), QStringLiteral("Olağan")},
             {QStringLiteral("HASTA_SAT"), QStringLiteral("30.11.2025")},
             {QStringLiteral("MUAYENE_NOT"), QStringLiteral("Eski not")}});
        // Two of the three saved diagnoses belong to 7000000001. N76.0 is on another protocol and
        // must not be copied.
        scene.saveDiagnosis(QStringLiteral("7000000001"), QStringLiteral("O26.8"));
        scene.saveDiagnosis(QStringLiteral("7000000001"), QStringLiteral("Z34.0"));
        scene.saveDiagnosis(QStringLiteral("6999999999"), QStringLiteral("N76.0"));
        // A value left in the form before the call must be cleared, so FizikMuayene is expected
        // empty afterwards.
        scene.form.setValue(F::FizikMuayene, QStringLiteral("önceki ekrandan"));

        const qint64 admission =
            scene.admit(Admission::WaitingControl, QStringLiteral("7000000002"), 1,
                        QStringLiteral("Yeni şikayet"));
        QCOMPARE(scene.call(admission), CallWorkflow::Outcome::Called);
        const ExaminationForm &form = scene.form;
        QVERIFY(scene.state.KONTROLHASTASI);
        QVERIFY(!scene.state.updating);
        // The previous visit's protocol is kept as recordsProtocol, while the new admission keeps
        // its own protocol 7000000002.
        QCOMPARE(scene.state.recordsProtocol, QStringLiteral("7000000001"));
        QCOMPARE(form.value(F::G), QStringLiteral("2")); // previous G empty: the patient's kept
        // The previous visit's P of 3 replaces the patient's 1, in both the P and JP fields.
        QCOMPARE(form.value(F::P), QStringLiteral("3"));
        QCOMPARE(form.value(F::JP), QStringLiteral("3"));
        // The complaint comes from the new admission, not from the previous visit's "Eski
        // şikayet".
        QCOMPARE(form.value(F::Sikayet), QStringLiteral("Yeni şikayet"));
        QCOMPARE(form.value(F::Vajen), QStringLiteral("Olağan"));
        QCOMPARE(form.value(F::FizikMuayene), QString());
        QCOMPARE(form.value(F::MuayeneNotu), QStringLiteral("Eski not"));
        // Both diagnoses of the previous visit are copied as drafts and re-tagged with the new
        // protocol.
        QCOMPARE(scene.drafts(), (QStringList{QStringLiteral("O26.8@7000000002"),
                                              QStringLiteral("Z34.0@7000000002")}));
        QVERIFY(scene.state.pregnancySat.shown());
        // The examination date is today's, not the previous visit's 01.02.2026.
        QCOMPARE(scene.state.examinationDate, QStringLiteral("10.03.2026"));
    }

    // The previous visit's epicrisis and ultrasound report are shown to start from; saving
    // them stores the control visit's own rows and leaves the previous ones as they were. A
    // control visit that has records of its own shows those.
    void controlVisitStartsFromThePreviousReports()
    {
        Scene scene;
        Database &db = scene.clinic.db();
        ClinicRecords::examination(db,
                                   {{QStringLiteral("HASTA_NO"), scene.patientNo},
                                    {QStringLiteral("PROTOKOL_NO"), QStringLiteral("7000000001")},
                                    {QStringLiteral("TARIH"), QStringLiteral("2026-02-01")}});
        Epicrisis epicrisis;
        epicrisis.HASTA_NO = scene.patientNo;
        epicrisis.PROTOKOL_NO = QStringLiteral("7000000001");
        epicrisis.KLINIK_IZLEM = QStringLiteral("Önceki izlem");
        epicrisis.ONERILER = QStringLiteral("Önceki öneri");
        // Stores the previous visit's epicrisis stamped with the fixture clock's time. The control
        // call below should then show it in the form.
        EpicrisisRepository(db).save(epicrisis, scene.clinic.clock.now());
        DetailedUltrasound ultrasound;
        ultrasound.HASTA_NO = scene.patientNo;
        ultrasound.PROTOKOL_NO = QStringLiteral("7000000001");
        ultrasound.TARIH = QDate(2026, 2, 1);
        ultrasound.SAT = QDate(2025, 11, 30);
        ultrasound.texts = {{QStringLiteral("BPD"), QStringLiteral("21")},
                            {QStringLiteral("HAFTA"), QStringLiteral("9 Haftalık 0 Günlük ")}};
        // The report keeps its texts by key. BPD and HAFTA are read back below through the carried
        // report and the UsgHaftaMetni field.
        DetailedUltrasoundRepository(db).save(ultrasound);

        scene.call(scene.admit(Admission::WaitingControl, QStringLiteral("7000000002")));
        const ExaminationState &state = scene.state;
        QCOMPARE(scene.form.value(F::EpiKlinikIzlem), QStringLiteral("Önceki izlem"));
        QCOMPARE(scene.form.value(F::EpiOneriler), QStringLiteral("Önceki öneri"));
        // The "Kaydet" caption means the carried epicrisis will be inserted for this visit rather
        // than updating the previous visit's row.
        QCOMPARE(state.epicrisisCaption(), QStringLiteral("Kaydet"));
        QVERIFY(state.carriedUltrasound);
        QCOMPARE(state.carriedUltrasound->text(QStringLiteral("BPD")), QStringLiteral("21"));
        QCOMPARE(state.ultrasoundCaption(), QStringLiteral("Kaydet"));
        QCOMPARE(state.ultrasoundReportDate, QDate(2026, 2, 1));
        // The ultrasound week text comes from the carried report's HAFTA text.
        QCOMPARE(scene.form.value(F::UsgHaftaMetni), QStringLiteral("9 Haftalık 0 Günlük "));

        QVERIFY(EpicrisisWorkflow(scene.clinic.context(), scene.state, scene.form).save());
        QVERIFY(DetailedUltrasoundWorkflow(scene.clinic.context(), scene.state)
                    .save(*state.carriedUltrasound));
        // Each table should end with exactly two rows, one per protocol. That shows the save added
        // the control visit's row and left the previous one in place.
        for (const char *table : {"EPIKRIZ", "DETAYLI_USG"}) {
            QStringList protocols;
            QSqlQuery rows = db.exec(QStringLiteral("SELECT PROTOKOL_NO FROM %1 ORDER BY "
                                                    "PROTOKOL_NO")
                                         .arg(QLatin1String(table)));
            while (rows.next())
                protocols << rows.value(0).toString();
            QCOMPARE(protocols,
                     (QStringList{QStringLiteral("7000000001"), QStringLiteral("7000000002")}));
        }

        // Called again, the visit's own rows are shown, the previous ones no more.
        epicrisis.PROTOKOL_NO = QStringLiteral("7000000002");
        // The same Epicrisis object is reused, now tagged with the control visit's protocol, so
        // this visit has an epicrisis of its own.
        epicrisis.KLINIK_IZLEM = QStringLiteral("Kontrolün izlemi");
        EpicrisisRepository(db).save(epicrisis, scene.clinic.clock.now());
        // A patient is already selected, so Scene::call queues the yes the second call asks for.
        scene.call(scene.admit(Admission::WaitingControl, QStringLiteral("7000000002")));
        QCOMPARE(scene.form.value(F::EpiKlinikIzlem), QStringLiteral("Kontrolün izlemi"));
        QCOMPARE(state.epicrisisCaption(), QStringLiteral("Güncelle"));
        // The ultrasound saved above now belongs to 7000000002, so nothing is carried and the
        // caption turns to "Güncelle".
        QVERIFY(!state.carriedUltrasound);
        QCOMPARE(state.ultrasoundCaption(), QStringLiteral("Güncelle"));
    }

    // The previous examination here is dated 2026-10-10. The test expects the pregnancy S.A.T
    // hidden while the ultrasound picker is still shown, and the week and due-date fields empty.
    void controlVisitDropsAnOldPregnancy()
    {
        Scene scene;
        ClinicRecords::examination(scene.clinic.db(),
                                   {{QStringLiteral("HASTA_NO"), scene.patientNo},
                                    {QStringLiteral("PROTOKOL_NO"), QStringLiteral("7000000001")},
                                    {QStringLiteral("TARIH"), QStringLiteral("2026-10-10")},
                                    {QStringLiteral("HASTA_SAT"), QStringLiteral("30.11.2025")}});
        scene.call(scene.admit(Admission::WaitingControl, QStringLiteral("7000000002")));
        QVERIFY(!scene.state.pregnancySat.shown());
        QVERIFY(scene.state.ultrasoundSat.shown());
        QCOMPARE(scene.form.value(F::HaftaMetni), QString());
        QCOMPARE(scene.form.value(F::Termin), QString());
    }

    // A done admission loads its own examination for correction. The stored values win over the
    // admission's complaint, and over the patient's G.
    void completedVisitLoadsItsOwnRecordForCorrection()
    {
        Scene scene;
        ClinicRecords::examination(
            scene.clinic.db(),
            {{QStringLiteral("HASTA_NO"), scene.patientNo},
             {QStringLiteral("PROTOKOL_NO"), QStringLiteral("7000000005")},
             {QStringLiteral("TARIH"), QStringLiteral("2026-10-10")},
             {QStringLiteral("SAAT"), QStringLiteral("14:35:10")},
             {QStringLiteral("HASTA_G"), QString()},
             {QStringLiteral("SIKAYET_HIKAYESI"), QStringLiteral("Kayıtlı şikayet")},
             {QStringLiteral("HASTA_SAT"), QStringLiteral("30.11.2025")},
             {QStringLiteral("KONTROL"), 1}});
        scene.saveDiagnosis(QStringLiteral("7000000005"), QStringLiteral("O80"));
        scene.call(scene.admit(Admission::Done, QStringLiteral("7000000005"), 2,
                               QStringLiteral("Kabuldeki şikayet")));
        const ExaminationForm &form = scene.form;
        QVERIFY(scene.state.updating);
        QCOMPARE(scene.state.saveCaption(), QStringLiteral("Güncelle"));
        QVERIFY(scene.state.KONTROLHASTASI);
        QCOMPARE(form.value(F::G), QString());
        QCOMPARE(form.value(F::JG), QString());
        QCOMPARE(form.value(F::Sikayet), QStringLiteral("Kayıtlı şikayet"));
        QCOMPARE(form.value(F::JSikayet), QStringLiteral("Kayıtlı şikayet"));
        QCOMPARE(scene.state.examinationDate, QStringLiteral("10.10.2026"));
        // The stored 14:35:10 is shown to the minute only.
        QCOMPARE(scene.state.examinationTime, QStringLiteral("14:35"));
        // The week reached on that examination's day, beyond the 42-week limit.
        QCOMPARE(form.value(F::HaftaMetni), QStringLiteral("44 Haftalık 6 Günlük "));
        // Only the visit's own saved diagnosis is drafted, under its own protocol.
        QCOMPARE(scene.drafts(), QStringList{QStringLiteral("O80@7000000005")});
    }

    // Patient A's last period never dates patient B, called next, who has none.
    void noSatReachesTheNextPatient()
    {
        Scene scene;
        scene.call(scene.admit(Admission::Waiting, QStringLiteral("7000000001")));
        QVERIFY(scene.state.pregnancySat.shown());
        ClinicRecords::AdmissionRow visit;
        // The second patient is registered with only a name and TC, so it has no GebelikTarihi.
        visit.patientNo = ClinicRecords::patient(scene.clinic.db(), QStringLiteral("FATMA"),
                                                 QStringLiteral("10987654321"));
        visit.name = QStringLiteral("FATMA YILMAZ");
        visit.tc = QStringLiteral("10987654321");
        visit.day = scene.clinic.clock.today();
        visit.protocolNo = QStringLiteral("7000000002");
        // The first patient is still selected, so Scene::call queues the yes this call asks for.
        QCOMPARE(scene.call(ClinicRecords::admission(scene.clinic.db(), visit)),
                 CallWorkflow::Outcome::Called);
        for (const SatPicker &picker :
             {scene.state.pregnancySat, scene.state.gynaecologySat, scene.state.ultrasoundSat})
            QVERIFY(!picker.date);
        for (F::Field field : {F::HaftaMetni, F::Termin, F::UsgHaftaMetni, F::UsgTermin})
            QCOMPARE(scene.form.value(field), QString());
        // After saving without any S.A.T, the stored HASTA_SAT is empty and the new patient's
        // GebelikTarihi stays NULL.
        scene.save();
        QCOMPARE(scene
                     .value(QStringLiteral("SELECT HASTA_SAT FROM MUAYENE_TAKIP WHERE "
                                           "PROTOKOL_NO = '7000000002'"))
                     .toString(),
                 QString());
        QVERIFY(scene
                    .value(QStringLiteral("SELECT GebelikTarihi FROM Hastalar WHERE no = ?"),
                           {visit.patientNo})
                    .isNull());
    }

    // A visit of an earlier pregnancy is corrected with the S.A.T it was saved with; the
    // patient's present S.A.T stays as it is.
    void correctingAnOldVisitKeepsItsOwnSat()
    {
        Scene scene;
        ClinicRecords::examination(scene.clinic.db(),
                                   {{QStringLiteral("HASTA_NO"), scene.patientNo},
                                    {QStringLiteral("HASTA_TC"), QStringLiteral("12345678901")},
                                    {QStringLiteral("PROTOKOL_NO"), QStringLiteral("7000000005")},
                                    {QStringLiteral("TARIH"), QStringLiteral("2024-05-01")},
                                    {QStringLiteral("HASTA_SAT"), QStringLiteral("01.01.2024")}});
        // The done admission loads the examination dated 2024-05-01, together with the S.A.T it
        // was saved with.
        scene.call(scene.admit(Admission::Done, QStringLiteral("7000000005")));
        QCOMPARE(scene.state.pregnancySat.date.value_or(QDate()), QDate(2024, 1, 1));
        // From 01.01.2024 to 01.05.2024 is 121 days, with February 2024 having 29 days. That is 17
        // weeks and 2 days.
        QCOMPARE(scene.form.value(F::HaftaMetni), QStringLiteral("17 Haftalık 2 Günlük "));
        scene.save();
        // There is no WHERE clause because only one MUAYENE_TAKIP row exists, the one just
        // updated.
        QCOMPARE(scene.value(QStringLiteral("SELECT HASTA_SAT FROM MUAYENE_TAKIP")).toString(),
                 QStringLiteral("01.01.2024"));
        // The patient's GebelikTarihi is still the 2025-11-30 set by the Scene constructor.
        QCOMPARE(scene
                     .value(QStringLiteral("SELECT GebelikTarihi FROM Hastalar WHERE no = ?"),
                            {scene.patientNo})
                     .toString(),
                 QStringLiteral("2025-11-30"));
    }

    void cancelledVisitIsMarked()
    {
        Scene scene;
        // A cancelled admission can still be called. It selects the patient and sets
        // RANDEVUFARKLI.
        scene.call(scene.admit(Admission::Cancelled, QStringLiteral("7000000001")));
        QVERIFY(scene.state.RANDEVUFARKLI);
        QVERIFY(scene.state.HastaSecildi);
        // The next call, of a waiting admission, clears RANDEVUFARKLI again.
        scene.call(scene.admit(Admission::Waiting, QStringLiteral("7000000002")));
        QVERIFY(!scene.state.RANDEVUFARKLI);
    }

    void aSecondCallAsksFirst()
    {
        Scene scene;
        scene.call(scene.admit(Admission::Waiting, QStringLiteral("7000000001"), 1,
                               QStringLiteral("İlk")));
        // The No is queued before building CallWorkflow directly, so Scene::call does not queue a
        // yes in its place.
        scene.clinic.prompter.answer({false});
        const qint64 second = scene.admit(Admission::Waiting, QStringLiteral("7000000002"));
        QCOMPARE(CallWorkflow(scene.clinic.context(), scene.state, scene.form).call(second),
                 CallWorkflow::Outcome::Declined);
        QCOMPARE(scene.clinic.prompter.lastText(),
                 QStringLiteral("Seçilmiş Hastanız Mevcut, Devam etmek İstediğinizden Emin "
                                "misiniz ?"));
        // Declining leaves the first visit's protocol and complaint in the state and form.
        QCOMPARE(scene.state.protocolNo, QStringLiteral("7000000001"));
        QCOMPARE(scene.form.value(F::Sikayet), QStringLiteral("İlk"));
    }

    void draftsOfAnotherWorkstationStay()
    {
        Scene scene;
        // This repository is bound to another workstation's id, so its draftCount sees only that
        // station's drafts.
        DiagnosisRepository other(scene.clinic.db(), QStringLiteral("RESEPSIYON/ayse"));
        scene.clinic.db().insert(QStringLiteral("gecici_ICD_MUAYENE"),
                                 {{QStringLiteral("ICD_kodu"), QStringLiteral("N76.0")},
                                  {QStringLiteral("ISTASYON"), QStringLiteral("RESEPSIYON/ayse")}});
        // The call leaves the other station's draft in place, and the fixture's own workstation
        // has no drafts afterwards.
        scene.call(scene.admit(Admission::Waiting, QStringLiteral("7000000001")));
        QCOMPARE(other.draftCount(), 1);
        QCOMPARE(DiagnosisRepository(scene.clinic.db(), scene.clinic.context().workstationId)
                     .draftCount(),
                 0);
    }

    // An earlier examination opened from a list: its own stored fields (not the patient
    // record's), its diagnoses as drafts, dated on its own day, and the next save updates it.
    void openingAnExaminationLoadsItsOwnRecord()
    {
        Scene scene;
        const qint64 examinationNo = ClinicRecords::examination(
            scene.clinic.db(), {{QStringLiteral("HASTA_NO"), scene.patientNo},
                                {QStringLiteral("HASTA_ADI"), QStringLiteral("AYŞE")},
                                {QStringLiteral("HASTA_SOYADI"), QStringLiteral("YILMAZ")},
                                {QStringLiteral("PROTOKOL_NO"), QStringLiteral("7000000005")},
                                {QStringLiteral("TARIH"), QStringLiteral("2026-01-20")},
                                {QStringLiteral("SAAT"), QStringLiteral("09:05:00")},
                                {QStringLiteral("HASTA_KILO"), QStringLiteral("58")},
                                {QStringLiteral("SIKAYET_HIKAYESI"), QStringLiteral("Bulantı")},
                                {QStringLiteral("HASTA_SAT"), QStringLiteral("11.11.2025")}});
        for (const char *code : {"O21.0", "Z34.0", "N76.0"})
            scene.saveDiagnosis(QStringLiteral("7000000005"), QString::fromLatin1(code));
        // open takes the examination number and a code. The code appears in the error text, as in
        // "Bir hata oluştu(P0025)" in aChangedExaminationIsReported.
        QCOMPARE(CallWorkflow(scene.clinic.context(), scene.state, scene.form)
                     .open(examinationNo, QStringLiteral("P0025")),
                 CallWorkflow::Outcome::Called);
        const ExaminationForm &form = scene.form;
        QVERIFY(scene.state.HastaSecildi);
        QVERIFY(scene.state.updating);
        QCOMPARE(scene.state.protocolNo, QStringLiteral("7000000005"));
        // The patient name is built from the examination's stored HASTA_ADI and HASTA_SOYADI.
        QCOMPARE(scene.state.patientName, QStringLiteral("AYŞE YILMAZ"));
        QCOMPARE(form.value(F::Kilo), QStringLiteral("58")); // the record says 64
        QCOMPARE(form.value(F::Sikayet), QStringLiteral("Bulantı"));
        QCOMPARE(scene.state.examinationDate, QStringLiteral("20.01.2026"));
        // 70 days from 11.11.2025 to the examination's day, not to today.
        QCOMPARE(form.value(F::HaftaMetni), QStringLiteral("10 Haftalık 0 Günlük "));
        // All three saved diagnoses of 7000000005 become drafts.
        QCOMPARE(scene.drafts().size(), 3);
        // A diagnosis already there is refused.
        DiagnosisSearchWorkflow(scene.clinic.context(), scene.state)
            .attach(QStringLiteral("O21.0"), QStringLiteral("tanı"));
        QCOMPARE(scene.drafts().size(), 3);
        // The prompter is cleared before the next open, whose prompt text is checked below.
        scene.clinic.prompter.clear();

        // Another examination asks first; No leaves the one open as it is.
        const qint64 other = ClinicRecords::examination(
            scene.clinic.db(), {{QStringLiteral("HASTA_NO"), scene.patientNo},
                                {QStringLiteral("PROTOKOL_NO"), QStringLiteral("7000000006")},
                                {QStringLiteral("TARIH"), QStringLiteral("2024-01-20")},
                                {QStringLiteral("HASTA_SAT"), QStringLiteral("11.11.2023")}});
        // The prompt for opening another examination reads differently from the one call shows.
        scene.clinic.prompter.answer({false});
        QCOMPARE(CallWorkflow(scene.clinic.context(), scene.state, scene.form)
                     .open(other, QStringLiteral("P0049")),
                 CallWorkflow::Outcome::Declined);
        QCOMPARE(scene.clinic.prompter.lastText(),
                 QStringLiteral("Seçilmiş ve Kaydedilmemiş Hastanız Mevcut, Devam etmek "
                                "İstediğinizden Emin misiniz ?"));
        QCOMPARE(scene.state.protocolNo, QStringLiteral("7000000005"));
        QCOMPARE(form.value(F::Kilo), QStringLiteral("58"));

        // A pregnancy over a year ago is shown undated.
        scene.clinic.prompter.answer({true});
        // 11.11.2023 is 70 days before this examination's day, but more than a year before the
        // fixture's date of 10.03.2026.
        QCOMPARE(CallWorkflow(scene.clinic.context(), scene.state, scene.form)
                     .open(other, QStringLiteral("P0049")),
                 CallWorkflow::Outcome::Called);
        QCOMPARE(form.value(F::HaftaMetni), QString());
        QVERIFY(!scene.state.pregnancySat.date);
    }

    // An examination another workstation deleted meanwhile cannot be opened; one renumbered
    // after it was opened is not saved over.
    void aChangedExaminationIsReported()
    {
        Scene scene;
        // The fixture holds no examination numbered 4711, so open fails with the code in its
        // message and selects nobody.
        QCOMPARE(CallWorkflow(scene.clinic.context(), scene.state, scene.form)
                     .open(4711, QStringLiteral("P0025")),
                 CallWorkflow::Outcome::Failed);
        QVERIFY(scene.clinic.prompter.lastText().startsWith(
            QStringLiteral("Bir hata oluştu(P0025): Seçilen muayene bulunamadı")));
        QVERIFY(!scene.state.HastaSecildi);

        const qint64 examinationNo = ClinicRecords::examination(
            scene.clinic.db(), {{QStringLiteral("HASTA_NO"), scene.patientNo},
                                {QStringLiteral("PROTOKOL_NO"), QStringLiteral("7000000005")},
                                {QStringLiteral("TARIH"), QStringLiteral("2026-01-20")}});
        scene.saveDiagnosis(QStringLiteral("7000000005"), QStringLiteral("O80"));
        QCOMPARE(CallWorkflow(scene.clinic.context(), scene.state, scene.form)
                     .open(examinationNo, QStringLiteral("P0025")),
                 CallWorkflow::Outcome::Called);
        // A second connection changes the protocol behind the open state. The save then finds no
        // row for 7000000005, fails, and reports "bulunamadı".
        scene.clinic.openSecondConnection()->exec(
            QStringLiteral("UPDATE MUAYENE_TAKIP SET PROTOKOL_NO = '7000000099'"));
        scene.clinic.prompter.answer({true});
        QCOMPARE(ExaminationSaveWorkflow(scene.clinic.context(), scene.state, scene.form).save(),
                 ExaminationSaveWorkflow::Outcome::Failed);
        QVERIFY(scene.clinic.prompter.lastText().contains(QStringLiteral("bulunamadı")));
    }

    void anUnknownAdmissionIsReported()
    {
        Scene scene;
        // No admission 4711 exists, so call fails with the P0009 code in the message and selects
        // nobody.
        QCOMPARE(scene.call(4711), CallWorkflow::Outcome::Failed);
        QVERIFY(scene.clinic.prompter.lastText().startsWith(
            QStringLiteral("Bir hata oluştu(P0009): ")));
        QVERIFY(!scene.state.HastaSecildi);
    }
};

// Runs the slots with a QCoreApplication, so no GUI is needed.
QTEST_GUILESS_MAIN(TestCallPatient)
#include "tst_callpatient.moc"
