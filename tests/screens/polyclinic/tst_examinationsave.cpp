/*
 * Drives ExaminationSaveWorkflow end to end against a fixture database and reads the rows back
 * from MUAYENE_TAKIP, ICD_MUAYENE, Randevu, Hastalar and EPIKRIZ. Each case admits a patient,
 * calls the visit through CallWorkflow, attaches diagnosis drafts through DiagnosisSearchWorkflow,
 * fills the ExaminationForm and saves. The Visit helper owns the fixture, the shared
 * ExaminationState and the form, so the call, the attachments and the save in one case all see the
 * same state. Answers to prompts are queued in advance on the fixture's prompter, one per question
 * a workflow asks, and its recorded texts are compared with exact messages. Refused means a check
 * stopped the save before anything was written. Failed means writing went wrong, and those cases
 * check that no partial write remains.
 */
#include "ClinicFixture.h"
#include "ClinicRecords.h"
#include "db/DiagnosisRepository.h"
#include "screens/clinical/DiagnosisSearchWorkflow.h"
#include "screens/polyclinic/CallWorkflow.h"
#include "screens/polyclinic/ExaminationForm.h"
#include "screens/polyclinic/ExaminationSaveWorkflow.h"
#include "screens/polyclinic/ExaminationState.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <QTest>

using F = ExaminationForm;
using Outcome = ExaminationSaveWorkflow::Outcome;

namespace {

// A patient admitted today for "Poliklinik Muayene" (price 150,00), called into examination.
struct Visit
{
    // Holds the database, clock and prompter that every workflow in the case receives through
    // clinic.context().
    ClinicFixture clinic;
    // Shared by the call, diagnosis and save workflows: a save acts on what the call left here,
    // such as HastaSecildi and updating.
    ExaminationState state;
    ExaminationForm form;
    // Keys returned by ClinicRecords, used to call the visit again and to match stored rows.
    qint64 patientNo = 0;
    qint64 admissionNo = 0;

    // Sets the price of service 1, registers the patient with weight 60, admits her with the given
    // status and service, and calls her in; only status and service vary between cases.
    explicit Visit(const QString &status = Admission::Waiting,
                   const QString &service = QStringLiteral("Poliklinik Muayene"))
    {
        Database &db = clinic.db();
        db.exec(QStringLiteral("UPDATE MUAYENE_ISLEM_TANIMLARI SET HIZMETIN_FIYATI = 1500000 "
                               "WHERE HIZMET_NO = 1"));
        Patient p = ClinicRecords::registered();
        p.DogumTarihi = QDate();
        p.Kilo = QStringLiteral("60");
        // A date 100 days before the fixture's today; the tests compare it as HASTA_SAT in dotted
        // form and as GebelikTarihi in ISO form.
        p.GebelikTarihi = clinic.clock.today().addDays(-100);
        patientNo = ClinicRecords::patient(db, p);
        ClinicRecords::AdmissionRow visit;
        visit.patientNo = patientNo;
        visit.name = QStringLiteral("AYŞE YILMAZ");
        visit.tc = p.TCNo;
        visit.day = clinic.clock.today();
        visit.status = status;
        visit.protocolNo = QStringLiteral("7000000001");
        visit.service = service;
        visit.kind = 2;
        admissionNo = ClinicRecords::admission(db, visit);
        // A throwing call fails the test here, before any case-specific step runs.
        QVERIFY_THROWS_NO_EXCEPTION(call());
    }

    void call()
    {
        // With a patient already selected, the call asks whether to go on, so a yes is queued for
        // that question first.
        if (state.HastaSecildi)
            clinic.prompter.answer({true});
        CallWorkflow(clinic.context(), state, form).call(admissionNo);
    }

    // The same visit called again, as the doctor does to correct it.
    void callAgain()
    {
        // Clearing the selection skips that question, so the same admission is loaded again; after
        // a save the tests see this as state.updating.
        state.HastaSecildi = false;
        call();
    }

    void attach(const QString &code)
    {
        // Stores a draft diagnosis for the current state, with the code itself in the label.
        DiagnosisSearchWorkflow(clinic.context(), state)
            .attach(code, QStringLiteral("tanı ") + code);
    }

    Outcome save(bool answer = true)
    {
        // Queues the answer to the confirmation question before saving; false turns the save into
        // Refused.
        clinic.prompter.answer({answer});
        return ExaminationSaveWorkflow(clinic.context(), state, form).save();
    }

    QSqlRecord row(const QString &sql)
    {
        QSqlQuery query = clinic.db().exec(sql);
        // An empty record when nothing matches, so value() then gives an invalid QVariant instead
        // of failing.
        return query.next() ? query.record() : QSqlRecord();
    }

    int count(const QString &table)
    {
        // The table name is pasted into the SQL text; every caller here passes a fixed table name.
        return clinic.db().scalar(QStringLiteral("SELECT count(*) FROM %1").arg(table)).toInt();
    }
};

} // namespace

class TestExaminationSave : public QObject
{
    Q_OBJECT

private slots:
    void newExaminationWritesEverything()
    {
        Visit visit;
        visit.form.setValue(F::Vajen, QStringLiteral("Olağan"));
        visit.form.setValue(F::JG, QStringLiteral("2"), F::Origin::User);
        visit.form.setValue(F::Kilo, QStringLiteral("62"));
        visit.form.setValue(F::KadinKanGrubu, QStringLiteral("A Rh +"));
        visit.form.setValue(F::GecmisHastaliklar, QStringLiteral("Astım"));
        visit.attach(QStringLiteral("Z34.0"));
        visit.attach(QStringLiteral("O21.0"));
        // Two drafts are attached, and the save asks the confirmation question whose exact text is
        // checked next.
        QCOMPARE(visit.save(), Outcome::Saved);
        QCOMPARE(visit.clinic.prompter.lastText(),
                 QStringLiteral("MUAYENEYİ KAYDETMEK ÜZERESİNİZ, DEVAM ETMEK İSTİYOR MUSUNUZ ?"));

        const QSqlRecord exam = visit.row(QStringLiteral("SELECT * FROM MUAYENE_TAKIP"));
        QCOMPARE(exam.value("HASTA_NO").toLongLong(), visit.patientNo);
        QCOMPARE(exam.value("HASTA_TC").toString(), QStringLiteral("12345678901"));
        QCOMPARE(exam.value("TARIH").toString(), QStringLiteral("2026-03-10"));
        QCOMPARE(exam.value("SAAT").toString(), QStringLiteral("10:00:00"));
        QCOMPARE(exam.value("HASTA_VAJEN").toString(), QStringLiteral("Olağan"));
        QCOMPARE(exam.value("HASTA_G").toString(), QStringLiteral("2"));
        // The registered pregnancy date in dotted form.
        QCOMPARE(exam.value("HASTA_SAT").toString(), QStringLiteral("30.11.2025"));
        QCOMPARE(exam.value("FATURA_TIPI").toString(), QStringLiteral("Poliklinik Muayene"));
        // The billing columns come from the admission's service row, with the price set in the
        // constructor.
        QCOMPARE(exam.value("FATURA_FIYATI").toLongLong(), 1500000);
        QCOMPARE(exam.value("FATURA_HIZMET_NO").toInt(), 1);
        QCOMPARE(exam.value("PROTOKOL_NO").toString(), QStringLiteral("7000000001"));
        QCOMPARE(exam.value("KONTROL").toInt(), 0);
        QCOMPARE(exam.value("Gebelik").toInt(), 2);
        QCOMPARE(visit.count(QStringLiteral("ICD_MUAYENE")), 2);
        // Diagnoses are stored under the visit's protocol number in the order they were attached.
        QCOMPARE(visit
                     .row(QStringLiteral("SELECT group_concat(ICD_kodu) AS k FROM ICD_MUAYENE "
                                         "WHERE PROTOKOL_NO = '7000000001'"))
                     .value("k")
                     .toString(),
                 QStringLiteral("Z34.0,O21.0"));
        const QSqlRecord admission = visit.row(QStringLiteral("SELECT * FROM Randevu"));
        // A save marks the admission as done and sets Kabul to "1".
        QCOMPARE(admission.value("Sonuc").toString(), QStringLiteral("Bitti"));
        QCOMPARE(admission.value("Kabul").toString(), QStringLiteral("1"));
        // Blood group and past diseases from the form are copied into the patient row, and the
        // pregnancy date keeps its registered value.
        const QSqlRecord patient = visit.row(QStringLiteral("SELECT * FROM Hastalar"));
        QCOMPARE(patient.value("Kilo").toString(), QStringLiteral("60")); // kept: not empty
        QCOMPARE(patient.value("KanGrubu").toString(), QStringLiteral("A Rh +"));
        QCOMPARE(patient.value("GecirmisOlduguHastaliklar").toString(), QStringLiteral("Astım"));
        QCOMPARE(patient.value("GebelikTarihi").toString(), QStringLiteral("2025-11-30"));
    }

    void refusals_data()
    {
        QTest::addColumn<QString>("status");
        QTest::addColumn<bool>("withDiagnosis");
        QTest::addColumn<QString>("message");
        // "Bekliyor" makes a new examination and "Bitti" an update; both are refused without a
        // diagnosis, while cancelled or not-come admissions are refused even with one.
        QTest::newRow("no diagnosis, new")
            << "Bekliyor" << false << "Lütfen ICD-10 TANI TEŞHİS Ekleyiniz..";
        QTest::newRow("no diagnosis, update")
            << "Bitti" << false << "Lütfen ICD-10 TANI TEŞHİS Ekleyiniz..";
        QTest::newRow("cancelled") << "İptal" << true
                                   << "HASTA KABULÜ İPTAL YA DA GELMEDİ OLAN HASTAYI MUAYENE "
                                      "EDİLMİŞ OLARAK KAYDEDEMEZSİNİZ.";
        QTest::newRow("did not come") << "Gelmedi" << true
                                      << "HASTA KABULÜ İPTAL YA DA GELMEDİ OLAN HASTAYI MUAYENE "
                                         "EDİLMİŞ OLARAK KAYDEDEMEZSİNİZ.";
    }
    void refusals()
    {
        QFETCH(QString, status);
        QFETCH(bool, withDiagnosis);
        QFETCH(QString, message);
        Visit visit(status);
        if (withDiagnosis)
            visit.attach(QStringLiteral("Z34.0"));
        // Clearing the prompter lets texts() prove that the refusal is the only prompt: no
        // confirmation question is asked, so no answer is queued.
        visit.clinic.prompter.clear();
        QCOMPARE(ExaminationSaveWorkflow(visit.clinic.context(), visit.state, visit.form).save(),
                 Outcome::Refused);
        QCOMPARE(visit.clinic.prompter.texts(), QStringList{message});
        QCOMPARE(visit.count(QStringLiteral("MUAYENE_TAKIP")), 0);
        QCOMPARE(visit.count(QStringLiteral("ICD_MUAYENE")), 0);
    }

    // A visit cancelled (or marked as not come) on the worklist after it was called is not
    // saved over: the status stays, the typed examination stays on screen, and once the visit
    // is waiting again the same screen saves it.
    void aVisitCancelledMeanwhileIsNotSaved_data()
    {
        QTest::addColumn<bool>("updating");
        QTest::addColumn<QString>("status");
        QTest::addColumn<QString>("code");
        // Each row pairs a status with the Kabul value written with it, which the failed save must
        // leave as it is.
        QTest::newRow("new, cancelled") << false << "İptal"
                                        << "3";
        QTest::newRow("new, did not come") << false << "Gelmedi"
                                           << "2";
        QTest::newRow("update, cancelled") << true << "İptal"
                                           << "3";
    }
    void aVisitCancelledMeanwhileIsNotSaved()
    {
        QFETCH(bool, updating);
        QFETCH(QString, status);
        QFETCH(QString, code);
        Visit visit;
        visit.attach(QStringLiteral("Z34.0"));
        // In the update case the visit is saved and called again first, so a MUAYENE_TAKIP row
        // already exists.
        if (updating) {
            QCOMPARE(visit.save(), Outcome::Saved);
            visit.callAgain();
            QVERIFY(visit.state.updating);
        }
        visit.form.setValue(F::Vajen, QStringLiteral("Olağan"), F::Origin::User);
        // The status changes through a second connection, as another workstation would do after
        // the visit was called.
        AdmissionRepository(*visit.clinic.openSecondConnection())
            .setStatus(visit.admissionNo, status, code);

        // The change is caught at save time and reported as Failed with an explaining prompt, not
        // as Refused.
        QCOMPARE(visit.save(), Outcome::Failed);
        QVERIFY2(visit.clinic.prompter.lastText().startsWith(
                     QStringLiteral("Bu hastanın kabulü, hasta çağrıldıktan sonra İptal ya da "
                                    "Gelmedi olarak değiştirilmiş; muayene kaydedilmedi.")),
                 qPrintable(visit.clinic.prompter.lastText()));
        // value(0) is Sonuc here; Kabul is checked on its own below.
        QCOMPARE(visit.row(QStringLiteral("SELECT Sonuc, Kabul FROM Randevu")).value(0).toString(),
                 status);
        QCOMPARE(visit.row(QStringLiteral("SELECT Kabul FROM Randevu")).value(0).toString(), code);
        // An earlier row stays in the update case, but no row holds the newly typed Vajen text.
        QCOMPARE(visit.count(QStringLiteral("MUAYENE_TAKIP")), updating ? 1 : 0);
        QCOMPARE(visit
                     .row(QStringLiteral("SELECT count(*) FROM MUAYENE_TAKIP WHERE "
                                         "HASTA_VAJEN = 'Olağan'"))
                     .value(0)
                     .toInt(),
                 0);
        // The selection and the typed text stay on screen, so the same screen can save once the
        // status is reset.
        QVERIFY(visit.state.HastaSecildi);
        QCOMPARE(visit.form.value(F::Vajen), QStringLiteral("Olağan"));

        // Reset on the fixture's own connection with Kabul "0"; the next save then succeeds and
        // completes the visit.
        AdmissionRepository(visit.clinic.db())
            .setStatus(visit.admissionNo, Admission::Waiting, QStringLiteral("0"));
        QCOMPARE(visit.save(), Outcome::Saved);
        QCOMPARE(visit.row(QStringLiteral("SELECT Sonuc FROM Randevu")).value(0).toString(),
                 Admission::Done);
        QCOMPARE(
            visit.row(QStringLiteral("SELECT HASTA_VAJEN FROM MUAYENE_TAKIP")).value(0).toString(),
            QStringLiteral("Olağan"));
    }

    void answeringNoWritesNothing()
    {
        Visit visit;
        visit.attach(QStringLiteral("Z34.0"));
        // Answering No to the question gives Refused and writes no examination.
        QCOMPARE(visit.save(false), Outcome::Refused);
        QCOMPARE(visit.count(QStringLiteral("MUAYENE_TAKIP")), 0);
    }

    void billedFlags_data()
    {
        QTest::addColumn<bool>("billed");
        QTest::addColumn<int>("examinationFlag");
        QTest::addColumn<int>("admissionMarker");
        // FATURALI is stored inverted between the two tables: billed gives 1 on the examination
        // and 0 on the admission, and not billed gives the reverse.
        QTest::newRow("billed") << true << 1 << 0;
        QTest::newRow("not billed") << false << 0 << 1;
    }
    void billedFlags()
    {
        QFETCH(bool, billed);
        QFETCH(int, examinationFlag);
        QFETCH(int, admissionMarker);
        Visit visit;
        visit.state.FATURALI = billed;
        visit.attach(QStringLiteral("Z34.0"));
        QCOMPARE(visit.save(), Outcome::Saved);
        QCOMPARE(visit.row(QStringLiteral("SELECT FATURALI FROM MUAYENE_TAKIP")).value(0).toInt(),
                 examinationFlag);
        QCOMPARE(visit.row(QStringLiteral("SELECT FATURALI FROM Randevu")).value(0).toInt(),
                 admissionMarker);
    }

    void pastExaminationDateAndUpdateKeepingIt()
    {
        Visit visit;
        visit.state.GecmisMuayene = true;
        // With GecmisMuayene set, the examination is stored at this moment instead of the clock's,
        // with seconds as 00.
        visit.state.pastExaminationMoment = QDateTime(QDate(2026, 3, 3), QTime(16, 20));
        visit.attach(QStringLiteral("Z34.0"));
        QCOMPARE(visit.save(), Outcome::Saved);
        QCOMPARE(visit.row(QStringLiteral("SELECT TARIH || ' ' || SAAT FROM MUAYENE_TAKIP"))
                     .value(0)
                     .toString(),
                 QStringLiteral("2026-03-03 16:20:00"));

        // Called again it is corrected: the stored date stays without the box.
        visit.callAgain();
        QVERIFY(visit.state.updating);
        visit.form.setValue(F::Vajen, QStringLiteral("Düzeltildi"));
        QCOMPARE(visit.save(), Outcome::Saved);
        const QSqlRecord exam = visit.row(QStringLiteral("SELECT * FROM MUAYENE_TAKIP"));
        QCOMPARE(exam.value("TARIH").toString(), QStringLiteral("2026-03-03"));
        QCOMPARE(exam.value("HASTA_VAJEN").toString(), QStringLiteral("Düzeltildi"));
        // A single row shows that the update rewrote the existing record rather than adding a
        // second one.
        QCOMPARE(visit.count(QStringLiteral("MUAYENE_TAKIP")), 1);
        // Nothing was typed into the epicrisis, so the update message ends with the epicrisis
        // reminder.
        QVERIFY(visit.clinic.prompter.lastText().endsWith(
            QStringLiteral("\r\n\r\nOlan Muayene Başarıyla Güncellendi.\r\nUnutmayın Epikriz "
                           "Bilgilerinizi harici kaydetmeyi unutmayın!")));
    }

    // The save empties the screen: epicrisis texts the doctor typed and did not store are
    // stored with the examination; an update says which, else reminds of the epicrisis.
    void typedEpicrisisIsSavedWithTheExamination_data()
    {
        QTest::addColumn<bool>("updating");
        QTest::addColumn<bool>("typed");
        QTest::addColumn<QString>("told");
        QTest::newRow("new, typed") << false << true << QString();
        QTest::newRow("new, not typed") << false << false << QString();
        QTest::newRow("update, typed")
            << true << true << "Epikriz Bilgileriniz de muayene ile birlikte kaydedildi.";
        QTest::newRow("update, not typed")
            << true << false << "Unutmayın Epikriz Bilgilerinizi harici kaydetmeyi unutmayın!";
    }
    void typedEpicrisisIsSavedWithTheExamination()
    {
        QFETCH(bool, updating);
        QFETCH(bool, typed);
        QFETCH(QString, told);
        Visit visit;
        visit.attach(QStringLiteral("Z34.0"));
        if (updating) {
            QCOMPARE(visit.save(), Outcome::Saved);
            visit.callAgain();
            QVERIFY(visit.state.updating);
        }
        // The complaint changes the epicrisis's copy: that alone is not typed into it.
        visit.form.setValue(F::Sikayet, QStringLiteral("Bulantı"), F::Origin::User);
        // Only typing with Origin::User into an epicrisis field such as EpiKlinikIzlem counts as
        // typed epicrisis.
        if (typed)
            visit.form.setValue(F::EpiKlinikIzlem, QStringLiteral("İki gün serum verildi"),
                                F::Origin::User);
        // Cleared so texts() holds only this save's prompts.
        visit.clinic.prompter.clear();
        QCOMPARE(visit.save(), Outcome::Saved);
        // An EPIKRIZ row appears only for typed epicrisis; it also carries the complaint copied
        // from Sikayet, the protocol number and the patient.
        QCOMPARE(visit.count(QStringLiteral("EPIKRIZ")), typed ? 1 : 0);
        if (typed) {
            const QSqlRecord epicrisis = visit.row(QStringLiteral("SELECT * FROM EPIKRIZ"));
            QCOMPARE(epicrisis.value("KLINIK_IZLEM").toString(),
                     QStringLiteral("İki gün serum verildi"));
            QCOMPARE(epicrisis.value("SIKAYET").toString(), QStringLiteral("Bulantı"));
            QCOMPARE(epicrisis.value("PROTOKOL_NO").toString(), QStringLiteral("7000000001"));
            QCOMPARE(epicrisis.value("HASTA_NO").toLongLong(), visit.patientNo);
        }
        // A new save shows only the question; an update also ends with a line that depends on
        // whether the epicrisis was stored.
        if (told.isEmpty())
            QCOMPARE(visit.clinic.prompter.texts().size(), 1); // the question only
        else
            QVERIFY2(visit.clinic.prompter.lastText().endsWith(QStringLiteral("\r\n") + told),
                     qPrintable(visit.clinic.prompter.lastText()));
    }

    void updateAsControlVisitAndReplacedDiagnoses()
    {
        Visit visit;
        visit.attach(QStringLiteral("Z34.0"));
        visit.attach(QStringLiteral("O21.0"));
        QCOMPARE(visit.save(), Outcome::Saved);
        visit.callAgain();
        // Reloading a saved visit switches the save caption to "Güncelle".
        QCOMPARE(visit.state.saveCaption(), QStringLiteral("Güncelle"));
        DiagnosisRepository drafts(visit.clinic.db(), visit.clinic.context().workstationId);
        // The two stored diagnoses come back as this workstation's drafts, and clearing them
        // before attaching N76.0 replaces the codes rather than adding to them.
        QCOMPARE(drafts.draftCount(), 2);
        drafts.clearDrafts();
        visit.attach(QStringLiteral("N76.0"));
        // KONTROLHASTASI sets KONTROL to 1 and bills service 2 as "Poliklinik Kontrol" at price 0,
        // in place of the admission's own service.
        visit.state.KONTROLHASTASI = true;
        QCOMPARE(visit.save(), Outcome::Saved);
        const QSqlRecord exam = visit.row(QStringLiteral("SELECT * FROM MUAYENE_TAKIP"));
        QCOMPARE(exam.value("KONTROL").toInt(), 1);
        QCOMPARE(exam.value("FATURA_TIPI").toString(), QStringLiteral("Poliklinik Kontrol"));
        QCOMPARE(exam.value("FATURA_FIYATI").toLongLong(), 0);
        QCOMPARE(exam.value("FATURA_HIZMET_NO").toInt(), 2);
        // Only the new code is left in ICD_MUAYENE.
        QCOMPARE(visit.row(QStringLiteral("SELECT group_concat(ICD_kodu) FROM ICD_MUAYENE"))
                     .value(0)
                     .toString(),
                 QStringLiteral("N76.0"));
    }

    void noWeekTextStoresNoSat()
    {
        Visit visit;
        visit.form.setValue(F::HaftaMetni, QString()); // S.A.T beyond 42 weeks
        visit.attach(QStringLiteral("Z34.0"));
        QCOMPARE(visit.save(), Outcome::Saved);
        // With HaftaMetni empty, HASTA_SAT is stored empty while the patient's pregnancy date
        // stays as registered.
        QVERIFY(visit.row(QStringLiteral("SELECT HASTA_SAT FROM MUAYENE_TAKIP"))
                    .value(0)
                    .toString()
                    .isEmpty());
        QCOMPARE(
            visit.row(QStringLiteral("SELECT GebelikTarihi FROM Hastalar")).value(0).toString(),
            QStringLiteral("2025-11-30"));
    }

    void weightCopiedOnlyWhenThePatientHasNone()
    {
        Visit visit;
        // The patient's weight is emptied first, so the form's 63 is copied over.
        visit.clinic.db().exec(QStringLiteral("UPDATE Hastalar SET Kilo = ''"));
        visit.form.setValue(F::Kilo, QStringLiteral("63"));
        visit.attach(QStringLiteral("Z34.0"));
        QCOMPARE(visit.save(), Outcome::Saved);
        QCOMPARE(visit.row(QStringLiteral("SELECT Kilo FROM Hastalar")).value(0).toString(),
                 QStringLiteral("63"));
    }

    void anUnknownServiceLeavesBillingEmpty()
    {
        // No definition row matches this service; the visit still saves, with all three billing
        // columns left NULL.
        Visit visit(Admission::Waiting, QStringLiteral("Silinmiş Hizmet"));
        visit.attach(QStringLiteral("Z34.0"));
        QCOMPARE(visit.save(), Outcome::Saved);
        const QSqlRecord exam = visit.row(QStringLiteral("SELECT * FROM MUAYENE_TAKIP"));
        QVERIFY(exam.value("FATURA_TIPI").isNull());
        QVERIFY(exam.value("FATURA_FIYATI").isNull());
        QVERIFY(exam.value("FATURA_HIZMET_NO").isNull());
    }

    // A doctor's findings are kept whole; a text too long for a short field is refused, never
    // announced by the field's column name (its box takes no more than the field holds).
    void longTextsAreKeptOrNamed()
    {
        Visit visit;
        // 24 characters repeated 40 times make 960, which each of the three fields stores and
        // reloads whole.
        const QString findings = QStringLiteral("Fetal biyometri uyumlu. ").repeated(40);
        visit.form.setValue(F::MuayeneNotu, findings);
        visit.form.setValue(F::USG, findings);
        visit.form.setValue(F::Sikayet, findings);
        visit.attach(QStringLiteral("Z34.0"));
        QCOMPARE(visit.save(), Outcome::Saved);
        // After callAgain the next save is an update, which is why the message below begins with
        // "Güncellerken".
        visit.callAgain(); // the completed visit, loaded for correction
        QCOMPARE(visit.form.value(F::MuayeneNotu), findings);
        QCOMPARE(visit.form.value(F::USG), findings);
        QCOMPARE(visit.form.value(F::Sikayet), findings);

        // Three hundred characters exceed Tansiyon's 255-character limit, so the save fails with a
        // message giving both counts instead of the column name.
        visit.form.setValue(F::Tansiyon, QString(300, QChar(u'1')));
        QCOMPARE(visit.save(), Outcome::Failed);
        QCOMPARE(
            visit.clinic.prompter.lastText(),
            QStringLiteral("Hasta Güncellerken Sorun Oluştu..\nYazılan bir metin kaydedileceği "
                           "alana sığmıyor: en fazla 255 karakter yazılabilir (yazılan: 300 "
                           "karakter). Lütfen metni kısaltınız."));
    }

    void aFailingLastWriteLeavesNothingBehind()
    {
        Visit visit;
        visit.attach(QStringLiteral("Z34.0"));
        // A trigger makes every update of Randevu fail with "kilitli".
        TestSql::failWrites(visit.clinic.db(), QStringLiteral("BEFORE UPDATE"),
                            QStringLiteral("Randevu"), QStringLiteral("kilitli"));
        // The database error text follows the failure prefix.
        QCOMPARE(visit.save(), Outcome::Failed);
        QVERIFY(visit.clinic.prompter.lastText().startsWith(
            QStringLiteral("Hasta Kaydederken Sorun Oluştu..\nkilitli")));
        // Everything the save wrote before the failing update is gone: no examination, no
        // diagnoses, the patient's history still NULL and the admission still waiting.
        QCOMPARE(visit.count(QStringLiteral("MUAYENE_TAKIP")), 0);
        QCOMPARE(visit.count(QStringLiteral("ICD_MUAYENE")), 0);
        QCOMPARE(visit.row(QStringLiteral("SELECT GecirmisOlduguHastaliklar IS NULL FROM Hastalar"))
                     .value(0)
                     .toInt(),
                 1);
        QCOMPARE(visit.row(QStringLiteral("SELECT Sonuc FROM Randevu")).value(0).toString(),
                 QStringLiteral("Bekliyor"));
        QVERIFY(visit.state.HastaSecildi); // the doctor's input stays on screen
    }

    // Another workstation's write blocks A's save; the doctor calls B. B's call goes on only
    // once A's draft is gone, and B's save stores B's diagnosis alone.
    void aFailedSaveNeverReachesTheNextPatient()
    {
        ClinicFixture clinic(100);
        ClinicContext &ctx = clinic.context();
        // Two admissions with queue places 1 and 2 and protocol numbers ending in 1 and 2.
        qint64 admissions[2] = {};
        for (int i = 0; i < 2; ++i) {
            ClinicRecords::AdmissionRow visit;
            visit.tc = QStringLiteral("1234567890%1").arg(i);
            visit.name = QStringLiteral("HASTA %1").arg(i);
            visit.patientNo = ClinicRecords::patient(clinic.db(), visit.name, visit.tc);
            visit.day = clinic.clock.today();
            visit.protocolNo = QStringLiteral("700000000%1").arg(i + 1);
            visit.queue = i + 1;
            admissions[i] = ClinicRecords::admission(clinic.db(), visit);
        }
        ExaminationState state;
        ExaminationForm form;
        QCOMPARE(CallWorkflow(ctx, state, form).call(admissions[0]), CallWorkflow::Outcome::Called);
        DiagnosisSearchWorkflow(ctx, state).attach(QStringLiteral("Z34.0"), QStringLiteral("A"));

        auto other = clinic.openSecondConnection();
        // The other connection holds the write lock, so A's save fails.
        TestSql::holdWriteLock(*other);
        clinic.prompter.answer({true});
        QCOMPARE(ExaminationSaveWorkflow(ctx, state, form).save(), Outcome::Failed);
        // A clinic file is locked whole, so calling fails too; a server locks only what the
        // other workstation writes.
        if (clinic.db().dialect().engine() == SqlDialect::Engine::Sqlite) {
            clinic.prompter.answer({true}); // "Seçilmiş Hastanız Mevcut, Devam etmek ...?"
            QCOMPARE(CallWorkflow(ctx, state, form).call(admissions[1]),
                     CallWorkflow::Outcome::Failed);
            QVERIFY(
                clinic.prompter.lastText().startsWith(QStringLiteral("Bir hata oluştu(P0054): ")));
            // The failed call also drops A's selection.
            QVERIFY(!state.HastaSecildi);
        } else {
            clinic.prompter.answer({true}); // asked by the next call
        }
        // Releasing the lock lets B's call succeed; it leaves no drafts on this workstation, so
        // A's Z34.0 cannot reach B's save.
        other->exec(QStringLiteral("ROLLBACK"));

        QCOMPARE(CallWorkflow(ctx, state, form).call(admissions[1]), CallWorkflow::Outcome::Called);
        QCOMPARE(DiagnosisRepository(clinic.db(), ctx.workstationId).draftCount(), 0);
        DiagnosisSearchWorkflow(ctx, state).attach(QStringLiteral("N76.0"), QStringLiteral("B"));
        clinic.prompter.answer({true});
        QCOMPARE(ExaminationSaveWorkflow(ctx, state, form).save(), Outcome::Saved);
        // Only B's protocol number appears, in both the diagnosis and the examination table.
        QCOMPARE(clinic.db()
                     .scalar(QStringLiteral("SELECT group_concat(PROTOKOL_NO || ':' || ICD_kodu) "
                                            "FROM ICD_MUAYENE"))
                     .toString(),
                 QStringLiteral("7000000002:N76.0"));
        QCOMPARE(clinic.db().scalar(QStringLiteral("SELECT group_concat(PROTOKOL_NO) FROM "
                                                   "MUAYENE_TAKIP")),
                 QVariant(QStringLiteral("7000000002")));
    }

    // Drafts left behind from another patient stay out of a save, and diagnoses never go in
    // without their examination.
    void onlyTheExaminationsOwnDraftsAreStored()
    {
        Visit visit;
        DiagnosisRepository drafts(visit.clinic.db(), visit.clinic.context().workstationId);
        // A draft for another patient and protocol on the same workstation.
        DraftDiagnosis stray;
        stray.ICD_kodu = QStringLiteral("O21.0");
        stray.Hasta_No = visit.patientNo + 1;
        stray.PROTOKOL_NO = QStringLiteral("7000000099");
        stray.Kayit = visit.clinic.clock.now();
        drafts.attach(stray);
        // Storing that draft alone throws DatabaseError, since no examination exists for its
        // protocol.
        QVERIFY_THROWS_EXCEPTION(
            DatabaseError, drafts.saveDrafts(visit.patientNo + 1, QStringLiteral("7000000099")));
        // None of the drafts is this visit's: refused before the question.
        QCOMPARE(ExaminationSaveWorkflow(visit.clinic.context(), visit.state, visit.form).save(),
                 Outcome::Refused);
        QCOMPARE(visit.clinic.prompter.lastText(),
                 QStringLiteral("Lütfen ICD-10 TANI TEŞHİS Ekleyiniz.."));
        visit.attach(QStringLiteral("Z34.0"));
        // The stray O21.0 stays out, and only the visit's own code is stored.
        QCOMPARE(visit.save(), Outcome::Saved);
        QCOMPARE(visit.row(QStringLiteral("SELECT group_concat(ICD_kodu) FROM ICD_MUAYENE"))
                     .value(0)
                     .toString(),
                 QStringLiteral("Z34.0"));
    }

    void updateOfAVanishedRecordWritesNothing()
    {
        Visit visit;
        visit.attach(QStringLiteral("Z34.0"));
        QCOMPARE(visit.save(), Outcome::Saved);
        visit.callAgain();
        // The examination row is deleted after the visit was loaded for updating.
        visit.clinic.db().exec(QStringLiteral("DELETE FROM MUAYENE_TAKIP"));
        visit.clinic.db().exec(QStringLiteral("UPDATE Hastalar SET Kilo = 'eski'"));
        visit.form.setValue(F::GecmisHastaliklar, QStringLiteral("Yeni bilgi"));
        // The update finds no row and fails; it inserts nothing, leaves the patient's past
        // diseases unwritten and keeps the diagnosis from the first save.
        QCOMPARE(visit.save(), Outcome::Failed);
        QVERIFY(visit.clinic.prompter.lastText().contains(QStringLiteral("güncelleme yapılmadı")));
        QCOMPARE(visit.count(QStringLiteral("MUAYENE_TAKIP")), 0);
        QVERIFY(visit.row(QStringLiteral("SELECT GecirmisOlduguHastaliklar FROM Hastalar"))
                    .value(0)
                    .toString()
                    .isEmpty());
        QCOMPARE(visit.count(QStringLiteral("ICD_MUAYENE")), 1);
    }
};

QTEST_GUILESS_MAIN(TestExaminationSave)
#include "tst_examinationsave.moc"
