/*
 * Qt Test suite for the commands on a past examination, each driven against a fresh ClinicFixture
 * database: deleting one, opening the e-health sites, moving one to a waiting patient, billing it
 * as another service, and the pregnancy follow-up report. The anonymous-namespace helpers insert a
 * patient, her admissions and every kind of record tied to a visit's protocol number. The
 * fixture's scripted prompter is loaded with yes/no answers before a workflow runs, and the texts
 * it showed are compared afterwards. Refusal and failure tests take an everyVisitRow snapshot
 * before the call and require an identical one after it. A second connection stands in for another
 * workstation changing or locking rows in the meantime.
 */
#include "ClinicFixture.h"
#include "ClinicRecords.h"
#include "GuiTesting.h"
#include "PrintedText.h"
#include "core/MoneyInput.h"
#include "core/UserSettings.h"
#include "db/DiagnosisRepository.h"
#include "db/ExaminationRepository.h"
#include "db/ServiceRepository.h"
#include "reports/PregnancyFollowUpReport.h"
#include "screens/polyclinic/ExaminationRemovalWorkflow.h"
#include "screens/polyclinic/ExaminationState.h"
#include "screens/polyclinic/ExaminationTransferWorkflow.h"
#include "screens/polyclinic/HealthPortalWorkflow.h"
#include "screens/polyclinic/PregnancyFollowUp.h"
#include "screens/polyclinic/SelectedExamination.h"
#include "screens/polyclinic/ServiceUpdateWorkflow.h"
#include "screens/polyclinic/TFormBEKLEYENLER.h"
#include "screens/polyclinic/TFormTUTAREKLEME.h"
#include "ui/MoneyEdit.h"

#include <QComboBox>
#include <QLabel>
#include <QSqlRecord>
#include <QTableView>
#include <QTest>

using GuiTesting::child;
using GuiTesting::doubleClickRow;

namespace {

// Protocol numbers used across the tests: the visit that gets deleted, moved or re-billed, the
// admission still waiting, and an earlier visit whose rows must come through untouched.
const QString wrongVisit = QStringLiteral("7000000001");
const QString waitingVisit = QStringLiteral("7000000002");
const QString otherVisit = QStringLiteral("7000000003");

// Every table that holds a part of a visit.
const QStringList visitTables{"Randevu",       "MUAYENE_TAKIP",    "ICD_MUAYENE",
                              "ANA_Receteler", "Receteler",        "EPIKRIZ",
                              "DETAYLI_USG",   "MuayeneResimleri", "HastaBelgeleri"};

// The rows of a statement, each as its values joined by "|".
QStringList rows(Database &db, const QString &sql, const QVariantList &params = {})
{
    QStringList result;
    // Each column is turned into text with QVariant::toString, so a NULL shows as an empty field
    // and numbers and text of the same digits look alike; typeof() columns are selected where the
    // storage type matters.
    for (const QSqlRecord &record : db.records(sql, params)) {
        QStringList values;
        for (int i = 0; i < record.count(); ++i)
            values << record.value(i).toString();
        // Joining with '|' turns a whole row into one string, so expectations can be written as
        // literals such as "O21.0|5|FATMA DEMİR" and compared as QStringLists.
        result << values.join(u'|');
    }
    return result;
}

// Every row of the visit tables, to show that nothing changed.
QStringList everyVisitRow(Database &db)
{
    QStringList result;
    // The table name goes in before its rows, so a row that moves from one table to another, or a
    // table that gains or loses rows, changes the result.
    for (const QString &table : visitTables)
        result << table << rows(db, QStringLiteral("SELECT * FROM \"%1\" ORDER BY 1").arg(table));
    return result;
}

// AYŞE YILMAZ, registered, and an admission of hers examined today (not written yet).
ClinicRecords::AdmissionRow ayseExaminedToday(ClinicFixture &clinic)
{
    ClinicRecords::AdmissionRow visit;
    visit.tc = QStringLiteral("12345678901");
    // ClinicRecords::patient registers her and returns the patient number that every record below
    // is filed under.
    visit.patientNo = ClinicRecords::patient(clinic.db(), QStringLiteral("AYŞE"), visit.tc);
    visit.name = QStringLiteral("AYŞE YILMAZ");
    visit.day = clinic.clock.today();
    // Marked as done, so she is not among the waiting admissions a transfer could target.
    visit.status = Admission::Done;
    return visit;
}

// AYŞE YILMAZ's examination of visit 7000000001 with everything recorded under it, while it
// belongs to FATMA DEMİR, who waits under 7000000002. Her admission row still carries her name
// and T.C. number as typed before the registry was corrected.
struct WrongPatient
{
    qint64 examinationNo = 0;
    // AYŞE's patient number, under which the examination was wrongly recorded and which the
    // earlier visit keeps.
    qint64 wrongPatientNo = 0;
    // FATMA's patient number in the registry, which the moved rows must end up carrying.
    qint64 rightPatientNo = 0;
    // Row number of AYŞE's admission for the wrong visit; transferRefused uses it as a target to
    // check that a visit is not moved onto its own admission.
    qint64 wrongAdmission = 0;
    // Row number of FATMA's waiting admission, the normal transfer target.
    qint64 waitingAdmission = 0;
};

WrongPatient examinedUnderTheWrongPatient(ClinicFixture &clinic)
{
    Database &db = clinic.db();
    WrongPatient setUp;
    // The wrong admission reuses AYŞE's examined-today row, so it is already done and cannot
    // itself appear as a waiting admission.
    ClinicRecords::AdmissionRow wrong = ayseExaminedToday(clinic);
    wrong.protocolNo = wrongVisit;
    wrong.billedMarker = 1; // saved as not billed
    setUp.wrongPatientNo = wrong.patientNo;
    // Kept so transferMovesTheWholeVisit can show it is gone afterwards, leaving only the waiting
    // admission in Randevu.
    setUp.wrongAdmission = ClinicRecords::admission(db, wrong);

    // Registry record with surname DEMİR, T.C. 10987654321 and file number 42; the admission below
    // is typed as FATMA KAYA with 10987654300, so a transfer that copies names from the admission
    // instead of the registry fails transferMovesTheWholeVisit.
    Patient fatma =
        ClinicRecords::registered(QStringLiteral("FATMA"), QStringLiteral("10987654321"));
    fatma.Soyadi = QStringLiteral("DEMİR");
    fatma.DosyaNo = 42;
    ClinicRecords::AdmissionRow right;
    right.patientNo = setUp.rightPatientNo = ClinicRecords::patient(db, fatma);
    right.name = QStringLiteral("FATMA KAYA");
    right.tc = QStringLiteral("10987654300");
    right.day = clinic.clock.today();
    right.protocolNo = waitingVisit;
    // Queue number 2, next to AYŞE's admission in the waiting list the dialog tests double-click.
    right.queue = 2;
    setUp.waitingAdmission = ClinicRecords::admission(db, right);

    // The prescription, picture and document tables get the patient number as a string, so the
    // tests can check with typeof() that it is still stored as text after the move.
    const QString ayse = QString::number(wrong.patientNo);
    setUp.examinationNo =
        ClinicRecords::examination(db, {{QStringLiteral("HASTA_NO"), wrong.patientNo},
                                        {QStringLiteral("HASTA_ADI"), QStringLiteral("AYŞE")},
                                        {QStringLiteral("HASTA_SOYADI"), QStringLiteral("YILMAZ")},
                                        {QStringLiteral("HASTA_TC"), wrong.tc},
                                        {QStringLiteral("TARIH"), QStringLiteral("2026-03-10")},
                                        {QStringLiteral("PROTOKOL_NO"), wrongVisit}});
    // Two diagnoses; transferMovesTheWholeVisit expects both under FATMA, ordered by code.
    for (const char *code : {"O21.0", "Z34.0"})
        db.insert(QStringLiteral("ICD_MUAYENE"),
                  {{QStringLiteral("ICD_kodu"), QString::fromLatin1(code)},
                   {QStringLiteral("Hasta_No"), wrong.patientNo},
                   {QStringLiteral("Hasta_AdiSoyadi"), wrong.name},
                   {QStringLiteral("PROTOKOL_NO"), wrongVisit}});
    // Prescription header and its two drug lines share ReceteKodu 1000000001 and the visit's
    // protocol number.
    db.insert(QStringLiteral("ANA_Receteler"), {{QStringLiteral("MusteriNo"), ayse},
                                                {QStringLiteral("ReceteKodu"), "1000000001"},
                                                {QStringLiteral("Musteri_AdiSoyadi"), wrong.name},
                                                {QStringLiteral("PROTOKOL_NO"), wrongVisit}});
    // Drug lines also carry the T.C. number, which the move must replace with the registry's, and
    // receive FATMA's file number 42 in HASTA_DOSYANO.
    for (const char *drug : {"Folik asit", "Demir"})
        db.insert(QStringLiteral("Receteler"),
                  {{QStringLiteral("MusteriNo"), ayse},
                   {QStringLiteral("ReceteKodu"), "1000000001"},
                   {QStringLiteral("ILAC_ADI"), QString::fromLatin1(drug)},
                   {QStringLiteral("Musteri_AdiSoyadi"), wrong.name},
                   {QStringLiteral("HASTA_TC"), wrong.tc},
                   {QStringLiteral("PROTOKOL_NO"), wrongVisit}});
    // One row in each of the two file tables, both keyed by protocol number and text patient
    // number.
    for (const char *table : {"MuayeneResimleri", "HastaBelgeleri"})
        db.insert(QString::fromLatin1(table), {{QStringLiteral("Hasta_No"), ayse},
                                               {QStringLiteral("DosyaAdi"), "usg"},
                                               {QStringLiteral("PROTOKOL_NO"), wrongVisit}});
    // Epicrisis and detailed ultrasound store the full name in one column, so the moved rows must
    // read "FATMA DEMİR" there.
    db.insert(QStringLiteral("EPIKRIZ"), {{QStringLiteral("HASTA_NO"), wrong.patientNo},
                                          {QStringLiteral("HASTA_ADISOYADI"), wrong.name},
                                          {QStringLiteral("PROTOKOL_NO"), wrongVisit}});
    db.insert(QStringLiteral("DETAYLI_USG"), {{QStringLiteral("HASTA_NO"), wrong.patientNo},
                                              {QStringLiteral("HASTA_ADI"), wrong.name},
                                              {QStringLiteral("PROTOKOL_NO"), wrongVisit}});

    // An earlier visit of AYŞE, which stays hers.
    ClinicRecords::examination(db, {{QStringLiteral("HASTA_NO"), wrong.patientNo},
                                    {QStringLiteral("TARIH"), QStringLiteral("2026-02-10")},
                                    {QStringLiteral("PROTOKOL_NO"), otherVisit}});
    // Diagnosis of the earlier visit, which must still name AYŞE after a transfer of 7000000001.
    db.insert(QStringLiteral("ICD_MUAYENE"), {{QStringLiteral("ICD_kodu"), "N76.0"},
                                              {QStringLiteral("Hasta_No"), wrong.patientNo},
                                              {QStringLiteral("PROTOKOL_NO"), otherVisit}});
    return setUp;
}

// A visit of AYŞE YILMAZ, examined and billed as "Poliklinik Muayene" for 500,00 with the
// given control flag, and another visit of hers billed the same; "Ultrason" costs 1.250,00.
void billedVisits(ClinicFixture &clinic, int control)
{
    Database &db = clinic.db();
    Service ultrasound;
    ultrasound.HIZMETIN_TANIMI = QStringLiteral("Ultrason");
    // Money::fromLira(1250) is displayed as "1.250,00" by the service dialog after it is chosen.
    ultrasound.HIZMETIN_FIYATI = Money::fromLira(1250);
    ServiceRepository(db).add(ultrasound);
    ClinicRecords::AdmissionRow visit = ayseExaminedToday(clinic);
    // The control flag goes on both the admission and the examination, so a service update has to
    // change it in both places.
    visit.control = control;
    // Both visits get identical admissions and examinations; only 7000000001 is updated, and
    // serviceUpdate checks the other's rows stay as they were.
    for (const QString &protocolNo : {wrongVisit, otherVisit}) {
        visit.protocolNo = protocolNo;
        ClinicRecords::admission(db, visit);
        // Stored as an examination billed under service number 1 at Money::fromLira(500).units(),
        // which the dialog shows as "500,00".
        ClinicRecords::examination(
            db, {{QStringLiteral("HASTA_NO"), visit.patientNo},
                 {QStringLiteral("HASTA_ADI"), QStringLiteral("AYŞE")},
                 {QStringLiteral("HASTA_SOYADI"), QStringLiteral("YILMAZ")},
                 {QStringLiteral("TARIH"), QStringLiteral("2026-03-09")},
                 {QStringLiteral("PROTOKOL_NO"), protocolNo},
                 {QStringLiteral("KONTROL"), control},
                 {QStringLiteral("FATURA_TIPI"), QStringLiteral("Poliklinik Muayene")},
                 {QStringLiteral("FATURA_FIYATI"), Money::fromLira(500).units()},
                 {QStringLiteral("FATURA_HIZMET_NO"), 1}});
    }
}

} // namespace

// The two commands on a past examination: moving it to a waiting patient ("BAŞKA HASTAYA
// AKTAR", "BELEYEN HASTALAR") and billing it as another service ("HİZMET GÜNCELLEME").
class TestPastExaminations : public QObject
{
    Q_OBJECT

    // AYŞE YILMAZ's visit 7000000001 with three diagnoses and an epicrisis (and a prescription
    // when asked), and her visit 7000000003 with a diagnosis; returns the first examination.
    static qint64 visitToDelete(ClinicFixture &clinic, bool prescribed)
    {
        Database &db = clinic.db();
        const ClinicRecords::AdmissionRow ayse = ayseExaminedToday(clinic);
        // The first examination inserted, with the same protocol number the diagnoses, epicrisis
        // and optional prescription use.
        const qint64 examinationNo =
            ClinicRecords::examination(db, {{QStringLiteral("HASTA_NO"), ayse.patientNo},
                                            {QStringLiteral("TARIH"), QStringLiteral("2026-03-01")},
                                            {QStringLiteral("PROTOKOL_NO"), wrongVisit}});
        ClinicRecords::examination(db, {{QStringLiteral("HASTA_NO"), ayse.patientNo},
                                        {QStringLiteral("TARIH"), QStringLiteral("2026-02-01")},
                                        {QStringLiteral("PROTOKOL_NO"), otherVisit}});
        // Three diagnoses on the visit to delete, giving the "3" in removal's expected counts.
        for (const char *code : {"O21.0", "Z34.0", "N76.0"})
            db.insert(QStringLiteral("ICD_MUAYENE"),
                      {{QStringLiteral("ICD_kodu"), QString::fromLatin1(code)},
                       {QStringLiteral("Hasta_No"), ayse.patientNo},
                       {QStringLiteral("PROTOKOL_NO"), wrongVisit}});
        db.insert(QStringLiteral("ICD_MUAYENE"), {{QStringLiteral("ICD_kodu"), "N76.0"},
                                                  {QStringLiteral("Hasta_No"), ayse.patientNo},
                                                  {QStringLiteral("PROTOKOL_NO"), otherVisit}});
        db.insert(QStringLiteral("EPIKRIZ"), {{QStringLiteral("HASTA_NO"), ayse.patientNo},
                                              {QStringLiteral("PROTOKOL_NO"), wrongVisit}});
        // A prescription under the visit makes removal refuse before it asks anything.
        if (prescribed)
            db.insert(QStringLiteral("ANA_Receteler"),
                      {{QStringLiteral("MusteriNo"), QString::number(ayse.patientNo)},
                       {QStringLiteral("ReceteKodu"), "1000000001"},
                       {QStringLiteral("PROTOKOL_NO"), wrongVisit}});
        return examinationNo;
    }

    // How many rows of a table belong to visit 7000000001.
    static int ofVisit(Database &db, const char *table)
    {
        // Counts only visit 7000000001's rows; the caller checks the other visit separately.
        return db
            .scalar(QStringLiteral("SELECT count(*) FROM %1 WHERE PROTOKOL_NO = ?")
                        .arg(QLatin1String(table)),
                    {wrongVisit})
            .toInt();
    }

private slots:
    // Non-native dialogs keep every dialog inside Qt, so the tests can drive them headlessly.
    void initTestCase() { QApplication::setAttribute(Qt::AA_DontUseNativeDialogs); }

    void pregnancyWeek_data()
    {
        QTest::addColumn<QString>("lastPeriod");
        QTest::addColumn<QDate>("day");
        QTest::addColumn<QString>("week");
        // 30.12.2025 to 10.03.2026 is 1 + 31 + 28 + 10 = 70 days, which is exactly 10 weeks.
        QTest::newRow("70 days") << "30.12.2025" << QDate(2026, 3, 10) << "10 Hafta 0 Gün";
        // 25.12.2025 gives 6 + 31 + 28 + 10 = 75 days, which is 10 weeks and 5 days.
        QTest::newRow("75 days") << "25.12.2025" << QDate(2026, 3, 10) << "10 Hafta 5 Gün";
        QTest::newRow("period after the day")
            << "19.05.2026" << QDate(2026, 3, 10) << "10 Hafta 0 Gün";
        // An empty last-period date yields a single space rather than an empty string.
        QTest::newRow("not recorded") << "" << QDate(2026, 3, 10) << " ";
    }

    void pregnancyWeek()
    {
        QFETCH(QString, lastPeriod);
        QFETCH(QDate, day);
        QFETCH(QString, week);
        // weekText takes the period as a dd.MM.yyyy string and the examination day as a QDate.
        QCOMPARE(PregnancyFollowUpReport::weekText(lastPeriod, day), week);
    }

    // The follow-up lists the called patient's examinations as her list shows them.
    void pregnancyFollowUp()
    {
        ClinicFixture clinic;
        visitToDelete(clinic, false);
        ExaminationState state;
        // Without a called patient no document is produced and the user is asked to choose one.
        QVERIFY(!PregnancyFollowUp::report(clinic.context(), state));
        QCOMPARE(clinic.prompter.lastText(), QStringLiteral("Lütfen Önce Hasta Seçiniz."));
        state.HastaSecildi = true;
        // Patient number 1 is taken to be AYŞE, the only patient registered in the fresh fixture
        // by visitToDelete.
        state.patientNo = 1;
        // 21.12.2025 to the examination on 01.03.2026 is 10 + 31 + 28 + 1 = 70 days, hence "10
        // Hafta 0 Gün" in the first detail line.
        clinic.db().exec(QStringLiteral("UPDATE MUAYENE_TAKIP SET HASTA_SAT = '21.12.2025', "
                                        "HASTA_TA = '110/70' WHERE PROTOKOL_NO = ?"),
                         {wrongVisit});
        const auto document = PregnancyFollowUp::report(clinic.context(), state);
        QVERIFY(document);
        QCOMPARE(document->pageSize, PageSizes::A4Landscape);
        // printedLines gives each detail band of the rendered report as one string, the columns
        // separated by " | ".
        const QStringList rows = printedLines(*document, BandKind::Detail);
        // One line per examination of hers, newest first: 01.03.2026 then 01.02.2026.
        QCOMPARE(rows.size(), 2);
        QVERIFY2(rows[0].startsWith(QStringLiteral("01.03.2026 | 10 Hafta 0 Gün | 110/70")),
                 qPrintable(rows[0]));
        // Without a recorded period the week stays blank.
        QVERIFY2(rows[1].startsWith(QStringLiteral("01.02.2026")) &&
                     !rows[1].contains(QStringLiteral("Hafta")),
                 qPrintable(rows[1]));
    }

    // Deleting a past examination: the refusals and questions, and what goes with it.
    void removal_data()
    {
        QTest::addColumn<QString>("called");   // the visit open on the screen; "-": nobody
        QTest::addColumn<bool>("fromHistory"); // the called patient's list, or every one
        QTest::addColumn<bool>("prescribed");
        QTest::addColumn<QList<bool>>("answers");
        QTest::addColumn<QString>("message");   // the last message
        QTest::addColumn<QString>("remaining"); // examinations|diagnoses|epicrises of the visit
        const QString ask = "Hastanın Geçmiş Muayenesini Silmek İstediğinize Emin misiniz ?";
        const QString askEpicrisis =
            "Hastanın Geçmiş Muayenesini ile birlikte EPİKRİZ de Silmek İstiyor musunuz ?";
        // In "remaining", "1|3|1" means the examination, all three diagnoses and the epicrisis are
        // still there, that is, nothing was deleted.
        QTest::newRow("nobody called")
            << "-" << true << false << QList<bool>{} << "Lütfen Önce Hasta Seçiniz."
            << "1|3|1";
        QTest::newRow("the open one") << wrongVisit << true << false << QList<bool>{}
                                      << "Aktif Muayenesi Açık olan Muayeneyi Silemezsiniz."
                                      << "1|3|1";
        QTest::newRow("prescribed")
            << otherVisit << true << true << QList<bool>{}
            << "Seçili Hastanın, Reçetesi mevcut olduğundan silmenize izin verilememiştir."
            << "1|3|1";
        QTest::newRow("declined") << otherVisit << true << false << QList<bool>{false} << ask
                                  << "1|3|1";
        QTest::newRow("epicrisis kept")
            << otherVisit << true << false << QList<bool>{true, false} << askEpicrisis << "0|0|1";
        // Deleting from the list of every examination needs no called patient; with both answers
        // yes the epicrisis goes too, hence "0|0|0".
        QTest::newRow("epicrisis too")
            << "-" << false << false << QList<bool>{true, true} << askEpicrisis << "0|0|0";
    }

    void removal()
    {
        QFETCH(QString, called);
        QFETCH(bool, fromHistory);
        QFETCH(bool, prescribed);
        QFETCH(QList<bool>, answers);
        QFETCH(QString, message);
        QFETCH(QString, remaining);
        ClinicFixture clinic;
        const qint64 examinationNo = visitToDelete(clinic, prescribed);
        ExaminationState state;
        // "-" in the data means nobody is called; any other value is the protocol number open on
        // the screen.
        state.HastaSecildi = called != QLatin1String("-");
        state.protocolNo = state.HastaSecildi ? called : QString();
        // One scripted answer per question the row expects; pendingAnswers at the end shows no
        // more and no fewer questions were asked.
        for (bool answer : answers)
            clinic.prompter.answer({answer});
        using From = ExaminationRemovalWorkflow::From;
        const bool removed =
            ExaminationRemovalWorkflow(clinic.context(), state)
                .remove(examinationNo, fromHistory ? From::PatientHistory : From::AllExaminations);
        QCOMPARE(clinic.prompter.lastText(), message);
        Database &db = clinic.db();
        QCOMPARE(QStringLiteral("%1|%2|%3")
                     .arg(ofVisit(db, "MUAYENE_TAKIP"))
                     .arg(ofVisit(db, "ICD_MUAYENE"))
                     .arg(ofVisit(db, "EPIKRIZ")),
                 remaining);
        // remove reports success exactly when the examination row is gone, which every row of the
        // data encodes as a leading 0.
        QCOMPARE(removed, remaining.startsWith(u'0'));
        // The other visit keeps its examination and diagnosis.
        QCOMPARE(db.scalar(QStringLiteral("SELECT count(*) FROM ICD_MUAYENE WHERE PROTOKOL_NO = ?"),
                           {otherVisit})
                     .toInt(),
                 1);
        // Every queued answer was used, so the workflow asked exactly the questions the row lists.
        QCOMPARE(clinic.prompter.pendingAnswers(), 0);
    }

    // A failing delete leaves every row of the visit, and says so; an examination another
    // workstation deleted meanwhile is reported, not deleted twice.
    void removalFailsWhole()
    {
        ClinicFixture clinic;
        const qint64 examinationNo = visitToDelete(clinic, false);
        Database &db = clinic.db();
        // Makes every delete from MUAYENE_TAKIP fail with "kilitli"; the returned handle is needed
        // to lift it again below.
        const QString failure =
            TestSql::failWrites(db, QStringLiteral("BEFORE DELETE"),
                                QStringLiteral("MUAYENE_TAKIP"), QStringLiteral("kilitli"));
        ExaminationState state;
        clinic.prompter.answer({true, true});
        using From = ExaminationRemovalWorkflow::From;
        // Both answers are yes, so the workflow gets as far as deleting before the failure stops
        // it.
        QVERIFY(!ExaminationRemovalWorkflow(clinic.context(), state)
                     .remove(examinationNo, From::AllExaminations));
        QVERIFY(clinic.prompter.lastText().startsWith(QStringLiteral("Bir hata oluştu(P0061)")));
        // The diagnoses and epicrisis are still all there too, so no part of the deletion stayed.
        QCOMPARE(ofVisit(db, "MUAYENE_TAKIP"), 1);
        QCOMPARE(ofVisit(db, "ICD_MUAYENE"), 3);
        QCOMPARE(ofVisit(db, "EPIKRIZ"), 1);

        // Writes are allowed again and the prompter cleared, so the second half starts from the
        // same data with a clean message list.
        TestSql::allowWrites(db, failure, QStringLiteral("MUAYENE_TAKIP"));
        clinic.prompter.clear();
        clinic.prompter.answer({true, true});
        // Each time a question is shown, the examination is deleted through a second connection,
        // so it disappears between the confirmation and the workflow's own delete.
        clinic.prompter.onMessage = [&](const ScriptedPrompter::Message &shown) {
            if (shown.kind == ScriptedPrompter::Kind::Ask)
                clinic.openSecondConnection()->exec(
                    QStringLiteral("DELETE FROM MUAYENE_TAKIP WHERE MUAYENE_NO = ?"),
                    {examinationNo});
        };
        // The workflow fails with a not-found message instead of deleting the visit's other rows.
        QVERIFY(!ExaminationRemovalWorkflow(clinic.context(), state)
                     .remove(examinationNo, From::AllExaminations));
        clinic.prompter.onMessage = nullptr;
        QVERIFY(
            clinic.prompter.lastText().startsWith(QStringLiteral("Seçilen muayene bulunamadı")));
        QCOMPARE(ofVisit(db, "ICD_MUAYENE"), 3);
        QCOMPARE(ofVisit(db, "EPIKRIZ"), 1);
    }

    // The e-health buttons need a patient with a diagnosis, and hand only a web address to the
    // desktop's browser, recording it in TarayiciUrl.
    void healthPortals_data()
    {
        QTest::addColumn<bool>("called");
        QTest::addColumn<bool>("diagnosed");
        QTest::addColumn<int>("site");
        QTest::addColumn<QString>("setting");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("opened");
        // The site is passed through the data table as an int and turned back into the enum in the
        // test.
        const int portal = int(HealthPortalWorkflow::Site::Portal);
        const int prescriptions = int(HealthPortalWorkflow::Site::Prescriptions);
        QTest::newRow("nobody called")
            << false << true << portal << QString() << "Lütfen Önce Hasta Seçin." << QString();
        QTest::newRow("no diagnosis") << true << false << portal << QString()
                                      << "Lütfen ICD-10 TANI TEŞHİS Ekleyiniz.." << QString();
        // With no clinic setting the workflow opens the built-in default address.
        QTest::newRow("portal") << true << true << portal << QString() << QString()
                                << HealthPortalWorkflow::DefaultPortal;
        QTest::newRow("prescriptions") << true << true << prescriptions << QString() << QString()
                                       << HealthPortalWorkflow::DefaultPrescriptions;
        QTest::newRow("set by the clinic")
            << true << true << prescriptions << "https://recete.example.org/" << QString()
            << "https://recete.example.org/";
        // A setting that is a filesystem path is refused with a message, and nothing is opened or
        // recorded.
        QTest::newRow("not a web address")
            << true << true << portal << "/usr/bin/xterm"
            << "e-Nabız adresi geçerli bir web adresi değil: /usr/bin/xterm" << QString();
    }

    void healthPortals()
    {
        QFETCH(bool, called);
        QFETCH(bool, diagnosed);
        QFETCH(int, site);
        QFETCH(QString, setting);
        QFETCH(QString, message);
        QFETCH(QString, opened);
        ClinicFixture clinic;
        ExaminationState state;
        state.HastaSecildi = called;
        if (diagnosed)
            DiagnosisRepository(clinic.db(), clinic.context().workstationId)
                .attach({QStringLiteral("Z34.0"), QStringLiteral("İlk normal gebeliğin takibi"), 1,
                         QStringLiteral("AYŞE YILMAZ"), clinic.clock.now(), QString()});
        // Each site has its own setting key; the row's setting, when given, is written under the
        // key of the site being opened.
        const SettingKey key =
            HealthPortalWorkflow::Site(site) == HealthPortalWorkflow::Site::Portal
                ? SettingKeys::EnabizAdresi
                : SettingKeys::EnabizReceteAdresi;
        if (!setting.isEmpty())
            clinic.settings().setValue(key, setting);
        const bool done =
            HealthPortalWorkflow(clinic.context(), state).open(HealthPortalWorkflow::Site(site));
        // open returns true only when an address was opened, which the data marks with a non-empty
        // "opened".
        QCOMPARE(done, !opened.isEmpty());
        QCOMPARE(clinic.prompter.texts(), message.isEmpty() ? QStringList() : QStringList(message));
        QCOMPARE(clinic.shell.opened, opened.isEmpty() ? QStringList() : QStringList(opened));
        // TarayiciUrl holds the opened address afterwards, and reads empty when nothing was
        // opened.
        QCOMPARE(clinic.settings().text(SettingKeys::TarayiciUrl), opened);
    }

    // Both commands act only on a called patient's stored examination with a protocol number.
    void commandsNeedAnExaminationOfTheCalledPatient_data()
    {
        QTest::addColumn<bool>("transfer");
        QTest::addColumn<bool>("called");
        QTest::addColumn<QString>("examination"); // "stored", "none" or "gone"
        QTest::addColumn<QString>("message");
        const QString noPatient = QStringLiteral("Lütfen Önce Hasta Seçiniz.");
        // The same three refusals are generated for both commands, the row names carrying the
        // command.
        for (const bool transfer : {true, false}) {
            const char *command = transfer ? "transfer" : "service update";
            QTest::addRow("%s without a called patient", command)
                << transfer << false << "stored" << noPatient;
            QTest::addRow("%s on an empty list", command)
                << transfer << true << "none"
                << QStringLiteral("Hastanın kayıtlı bir muayenesi bulunmamaktadır.");
            QTest::addRow("%s on an examination deleted elsewhere", command)
                << transfer << true << "gone"
                << QStringLiteral("Seçilen muayene bulunamadı; başka bir istasyonda silinmiş ya "
                                  "da başka hastaya aktarılmış olabilir.");
        }
    }
    void commandsNeedAnExaminationOfTheCalledPatient()
    {
        QFETCH(bool, transfer);
        QFETCH(bool, called);
        QFETCH(QString, examination);
        QFETCH(QString, message);
        ClinicFixture clinic;
        const WrongPatient setUp = examinedUnderTheWrongPatient(clinic);
        ExaminationState state;
        state.HastaSecildi = called;
        state.patientNo = setUp.wrongPatientNo;
        qint64 examinationNo = setUp.examinationNo;
        // Examination number 0 stands for a patient with nothing stored; "gone" deletes the stored
        // row before the command looks it up.
        if (examination == QLatin1String("none"))
            examinationNo = 0;
        else if (examination == QLatin1String("gone"))
            clinic.db().exec(QStringLiteral("DELETE FROM MUAYENE_TAKIP WHERE MUAYENE_NO = ?"),
                             {examinationNo});
        // Transfer and service update both return no examination on refusal, so one check covers
        // both.
        const std::optional<Examination> chosen =
            transfer ? ExaminationTransferWorkflow(clinic.context()).start(state, examinationNo)
                     : SelectedExamination::read(clinic.context(), state, examinationNo);
        QVERIFY(!chosen);
        QCOMPARE(clinic.prompter.texts(), QStringList(message));
    }

    void transferAsksFirst()
    {
        ClinicFixture clinic;
        const WrongPatient setUp = examinedUnderTheWrongPatient(clinic);
        ExaminationState state;
        state.HastaSecildi = true;
        // The first start is answered no and the second yes, so one workflow object is tried
        // twice.
        clinic.prompter.answer({false, true});
        ExaminationTransferWorkflow workflow(clinic.context());
        // Declining the question yields no examination.
        QVERIFY(!workflow.start(state, setUp.examinationNo));
        // The examination returned still belongs to AYŞE and her visit; start only chooses it and
        // moves nothing.
        const std::optional<Examination> chosen = workflow.start(state, setUp.examinationNo);
        QVERIFY(chosen);
        QCOMPARE(chosen->PROTOKOL_NO, wrongVisit);
        QCOMPARE(chosen->HASTA_NO, setUp.wrongPatientNo);
        QCOMPARE(clinic.prompter.lastText(),
                 QStringLiteral("AKTARACAĞINIZ HASTA, KABULÜ YAPILMIŞ OLMASI GEREKİR. DEVAM "
                                "ETMEK İSTİYOR MUSUNUZ ?"));
    }

    // The examination and every record of its visit go to the waiting patient, named as the
    // registry names her; her admission is closed and the wrong one is gone.
    void transferMovesTheWholeVisit()
    {
        ClinicFixture clinic;
        Database &db = clinic.db();
        const WrongPatient setUp = examinedUnderTheWrongPatient(clinic);
        // Snapshot of the earlier visit's examination, to show the transfer leaves it byte for
        // byte.
        const QStringList earlierVisit = rows(
            db, QStringLiteral("SELECT * FROM MUAYENE_TAKIP WHERE PROTOKOL_NO = ?"), {otherVisit});

        // The single yes answers the "Devam etmek" confirmation that precedes the success message.
        clinic.prompter.answer({true});
        QCOMPARE(ExaminationTransferWorkflow(clinic.context())
                     .transfer(wrongVisit, setUp.waitingAdmission),
                 ExaminationTransferWorkflow::Outcome::Moved);
        QCOMPARE(clinic.prompter.texts(),
                 QStringList({QStringLiteral("Devam etmek İstediğinizden Emin misiniz ?"),
                              QStringLiteral("İşleminiz Başarıyla gegrçkeleştirilmiştir.")}));

        // Patient numbers are compared as text because rows() returns every value via toString.
        const QString fatma = QString::number(setUp.rightPatientNo);
        // Selects the given columns of a table's rows now filed under the waiting visit's protocol
        // number, sorted on the first column.
        const auto moved = [&](const QString &columns, const QString &table) {
            return rows(db,
                        QStringLiteral("SELECT %1 FROM %2 WHERE PROTOKOL_NO = ? ORDER BY 1")
                            .arg(columns, table),
                        {waitingVisit});
        };
        // Same examination number, now under FATMA with the registry's surname and T.C. number
        // rather than the admission's FATMA KAYA and 10987654300.
        QCOMPARE(moved(QStringLiteral("MUAYENE_NO, HASTA_NO, HASTA_ADI, HASTA_SOYADI, HASTA_TC"),
                       QStringLiteral("MUAYENE_TAKIP")),
                 QStringList(QStringLiteral("%1|%2|FATMA|DEMİR|10987654321")
                                 .arg(setUp.examinationNo)
                                 .arg(fatma)));
        QCOMPARE(moved(QStringLiteral("ICD_kodu, Hasta_No, Hasta_AdiSoyadi"),
                       QStringLiteral("ICD_MUAYENE")),
                 QStringList({QStringLiteral("O21.0|%1|FATMA DEMİR").arg(fatma),
                              QStringLiteral("Z34.0|%1|FATMA DEMİR").arg(fatma)}));
        // typeof() shows MusteriNo is still stored as text after the move.
        QCOMPARE(moved(QStringLiteral("MusteriNo, typeof(MusteriNo), Musteri_AdiSoyadi"),
                       QStringLiteral("ANA_Receteler")),
                 QStringList(QStringLiteral("%1|text|FATMA DEMİR").arg(fatma)));
        // Drug lines also gain FATMA's registry T.C. number and her file number 42; they come out
        // sorted by drug name.
        QCOMPARE(moved(QStringLiteral("ILAC_ADI, MusteriNo, typeof(MusteriNo), "
                                      "Musteri_AdiSoyadi, HASTA_TC, HASTA_DOSYANO"),
                       QStringLiteral("Receteler")),
                 QStringList(
                     {QStringLiteral("Demir|%1|text|FATMA DEMİR|10987654321|42").arg(fatma),
                      QStringLiteral("Folik asit|%1|text|FATMA DEMİR|10987654321|42").arg(fatma)}));
        for (const char *table : {"MuayeneResimleri", "HastaBelgeleri"})
            QCOMPARE(moved(QStringLiteral("Hasta_No, typeof(Hasta_No)"), QLatin1String(table)),
                     QStringList(QStringLiteral("%1|text").arg(fatma)));
        QCOMPARE(moved(QStringLiteral("HASTA_NO, HASTA_ADISOYADI"), QStringLiteral("EPIKRIZ")),
                 QStringList(QStringLiteral("%1|FATMA DEMİR").arg(fatma)));
        QCOMPARE(moved(QStringLiteral("HASTA_NO, HASTA_ADI"), QStringLiteral("DETAYLI_USG")),
                 QStringList(QStringLiteral("%1|FATMA DEMİR").arg(fatma)));
        // No table keeps any row under the wrong visit's protocol number.
        for (const QString &table : visitTables)
            QVERIFY2(rows(db,
                          QStringLiteral("SELECT 1 FROM \"%1\" WHERE PROTOKOL_NO = ?").arg(table),
                          {wrongVisit})
                         .isEmpty(),
                     qPrintable(table));

        // Her admission is closed, with the billed marker of the examination it now holds.
        QCOMPARE(rows(db, QStringLiteral("SELECT no, Sonuc, Kabul, FATURALI FROM Randevu")),
                 QStringList(QStringLiteral("%1|Bitti|1|1").arg(setUp.waitingAdmission)));
        // The earlier visit's examination row is unchanged in every column.
        QCOMPARE(rows(db, QStringLiteral("SELECT * FROM MUAYENE_TAKIP WHERE PROTOKOL_NO = ?"),
                      {otherVisit}),
                 earlierVisit);
        // Its diagnosis still names AYŞE's patient number.
        QCOMPARE(rows(db, QStringLiteral("SELECT Hasta_No FROM ICD_MUAYENE WHERE PROTOKOL_NO = ?"),
                      {otherVisit}),
                 QStringList(QString::number(setUp.wrongPatientNo)));
    }

    // The target is checked inside the move: what another workstation did meanwhile, or a
    // target that cannot take the examination, stops it with nothing changed.
    void transferRefused_data()
    {
        // Statement run on a second connection before the transfer; {admission} and {patient} are
        // replaced with the waiting admission and FATMA's patient numbers.
        QTest::addColumn<QString>("elsewhere"); // about the target {admission} and its {patient}
        QTest::addColumn<bool>("toOwnVisit");
        QTest::addColumn<QString>("message");
        const QString notWaiting =
            QStringLiteral("Seçilen hasta artık beklemede değil; kabulü başka bir istasyonda "
                           "çağrılmış, değiştirilmiş ya da silinmiş olabilir. Aktarma yapılmadı.");
        QTest::newRow("examined elsewhere")
            << "UPDATE Randevu SET Sonuc = 'Bitti', Kabul = '1' WHERE no = {admission}" << false
            << notWaiting;
        QTest::newRow("cancelled elsewhere")
            << "UPDATE Randevu SET Sonuc = 'İptal', Kabul = '3' WHERE no = {admission}" << false
            << notWaiting;
        QTest::newRow("deleted elsewhere")
            << "DELETE FROM Randevu WHERE no = {admission}" << false << notWaiting;
        QTest::newRow("patient deleted") << "DELETE FROM Hastalar WHERE no = {patient}" << false
                                         << QStringLiteral("Seçilen kabulün hasta kaydı "
                                                           "bulunamadı. Aktarma yapılmadı.");
        // AYŞE's own admission is put back to waiting, so it qualifies as a target, but it is the
        // visit's own admission and is refused.
        QTest::newRow("own visit put back to waiting")
            << "UPDATE Randevu SET Sonuc = 'Bekliyor', Kabul = '0' WHERE PROTOKOL_NO = "
               "'7000000001'"
            << true
            << QStringLiteral("Muayene zaten seçilen hasta kabulüne aittir. Aktarma yapılmadı.");
    }
    void transferRefused()
    {
        QFETCH(QString, elsewhere);
        QFETCH(bool, toOwnVisit);
        QFETCH(QString, message);
        ClinicFixture clinic;
        const WrongPatient setUp = examinedUnderTheWrongPatient(clinic);
        // The placeholders are filled in only here because the row numbers exist only after the
        // fixture data is inserted.
        elsewhere.replace(QStringLiteral("{admission}"), QString::number(setUp.waitingAdmission));
        elsewhere.replace(QStringLiteral("{patient}"), QString::number(setUp.rightPatientNo));
        // The change comes through a second connection, as another workstation's would.
        clinic.openSecondConnection()->exec(elsewhere);
        // Taken after the other workstation's change, so the comparison checks only what the
        // transfer did.
        const QStringList before = everyVisitRow(clinic.db());

        clinic.prompter.answer({true});
        QCOMPARE(
            ExaminationTransferWorkflow(clinic.context())
                .transfer(wrongVisit, toOwnVisit ? setUp.wrongAdmission : setUp.waitingAdmission),
            ExaminationTransferWorkflow::Outcome::Refused);
        QCOMPARE(clinic.prompter.lastText(), message);
        // Nothing of any visit table changed, not even partly.
        QCOMPARE(everyVisitRow(clinic.db()), before);
    }

    // A write failing halfway leaves every row where it was, and the user is told.
    void transferFailureChangesNothing()
    {
        ClinicFixture clinic;
        const WrongPatient setUp = examinedUnderTheWrongPatient(clinic);
        // Closing the target is the last write of the move.
        TestSql::failWrites(clinic.db(), QStringLiteral("BEFORE UPDATE"), QStringLiteral("Randevu"),
                            QStringLiteral("kayıt kilitli"));
        // Snapshot after the trigger is installed; the trigger adds no rows to the visit tables.
        const QStringList before = everyVisitRow(clinic.db());

        // The dialog is opened for the wrong visit and AYŞE's patient number and lists the waiting
        // admissions.
        TFormBEKLEYENLER dialog(clinic.context(), wrongVisit, setUp.wrongPatientNo);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        clinic.prompter.answer({true});
        // Double-clicking the first waiting admission, after the scripted yes, starts the transfer
        // to it.
        doubleClickRow(child<QTableView>(&dialog, QStringLiteral("DBGrid6")), 0);
        QVERIFY2(clinic.prompter.lastText().startsWith(QStringLiteral("Bir hata oluştu(P0062): ")),
                 qPrintable(clinic.prompter.lastText()));
        QVERIFY(clinic.prompter.lastText().contains(QStringLiteral("kayıt kilitli")));
        QCOMPARE(everyVisitRow(clinic.db()), before);
        // The dialog stays open after the failure, so the user can try again or choose another
        // patient.
        QVERIFY(dialog.isVisible());
    }

    // A transfer that loses the race for the write lock to another workstation says so in
    // Turkish, and nothing has moved.
    void transferLosingTheLockRace()
    {
        ClinicFixture clinic(200);
        const WrongPatient setUp = examinedUnderTheWrongPatient(clinic);
        const QStringList before = everyVisitRow(clinic.db());
        std::unique_ptr<Database> otherWorkstation = clinic.openSecondConnection();
        // The second connection holds the database's write lock, so the transfer cannot get it.
        TestSql::holdWriteLock(*otherWorkstation);

        TFormBEKLEYENLER dialog(clinic.context(), wrongVisit, setUp.wrongPatientNo);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        clinic.prompter.answer({true});
        doubleClickRow(child<QTableView>(&dialog, QStringLiteral("DBGrid6")), 0);
        QCOMPARE(clinic.prompter.lastText(),
                 QStringLiteral("Bir hata oluştu(P0062): Veritabanı şu anda başka bir iş "
                                "istasyonunun kaydıyla meşgul; lütfen biraz sonra tekrar "
                                "deneyiniz."));
        // The other connection is closed before the snapshot is read, so its lock does not affect
        // the comparison.
        otherWorkstation.reset();
        QCOMPARE(everyVisitRow(clinic.db()), before);
    }

    // Only the admissions still waiting, whatever their day, newest first.
    void waitingListShowsWaitingAdmissionsNewestFirst()
    {
        ClinicFixture clinic;
        // Six admissions of which only "Bekliyor" and "Kontrol" should be listed; the 09.03 one
        // checks that an older day still appears.
        const std::pair<const char *, QDate> admissions[] = {
            {"Bekliyor", QDate(2026, 3, 9)}, {"Bitti", QDate(2026, 3, 10)},
            {"Kontrol", QDate(2026, 3, 10)}, {"İptal", QDate(2026, 3, 10)},
            {"Gelmedi", QDate(2026, 3, 10)}, {"Bekliyor", QDate(2026, 3, 10)}};
        int queue = 0;
        for (const auto &[status, day] : admissions) {
            ClinicRecords::AdmissionRow visit;
            visit.status = QString::fromUtf8(status);
            visit.day = day;
            // Queue numbers 1 to 6 follow insertion order and are also used to make each name,
            // T.C. number, age and protocol number unique.
            visit.queue = ++queue;
            visit.name = QStringLiteral("HASTA %1").arg(queue);
            // "1000000000" followed by the queue number gives eleven digits, such as 10000000006.
            visit.tc = QStringLiteral("1000000000%1").arg(queue);
            visit.age = QStringLiteral("3%1 Yıl").arg(queue);
            visit.protocolNo = QString::number(7000000000LL + queue);
            ClinicRecords::admission(clinic.db(), visit);
        }
        // 17 is an arbitrary patient number, checked only as the text of the HastaNo label.
        TFormBEKLEYENLER dialog(clinic.context(), wrongVisit, 17);
        QCOMPARE(dialog.windowTitle(), QStringLiteral("BELEYEN HASTALAR"));
        QCOMPARE(child<QLabel>(&dialog, QStringLiteral("ProtokolNo"))->text(), wrongVisit);
        QCOMPARE(child<QLabel>(&dialog, QStringLiteral("HastaNo"))->text(), QStringLiteral("17"));
        const QAbstractItemModel *list =
            child<QTableView>(&dialog, QStringLiteral("DBGrid6"))->model();
        QStringList shown;
        for (int row = 0; row < list->rowCount(); ++row) {
            QStringList cells;
            // Columns Sonuc through Tarih of the model, in their numeric order, make up each line
            // compared below.
            for (int column = AdmissionRepository::Sonuc; column <= AdmissionRepository::Tarih;
                 ++column)
                cells << list->index(row, column).data().toString();
            shown << cells.join(u'|');
        }
        // Day descending, and within 10.03.2026 queue 6 before queue 3, which puts the newest
        // admission first.
        QCOMPARE(shown, QStringList({"Bekliyor|6|HASTA 6|36 Yıl|10000000006|10.03.2026",
                                     "Kontrol|3|HASTA 3|33 Yıl|10000000003|10.03.2026",
                                     "Bekliyor|1|HASTA 1|31 Yıl|10000000001|09.03.2026"}));
        QStringList titles;
        for (int column = AdmissionRepository::Sonuc; column <= AdmissionRepository::Tarih;
             ++column)
            titles << list->headerData(column, Qt::Horizontal).toString();
        // Header titles of the same six columns, in the same order.
        QCOMPARE(titles, QStringList({"DURUM", "SIRA", "HASTA ADI SOYADI", "YAŞI", "T.C KİMLİK NO",
                                      "TARİH"}));
    }

    // KONTROL follows the service on the examination and its admission; the admission's
    // status stays.
    void serviceUpdate_data()
    {
        QTest::addColumn<QString>("service");
        QTest::addColumn<QString>("amount");
        QTest::addColumn<int>("control");
        QTest::addColumn<QString>("examination"); // KONTROL|FATURA_FIYATI|FATURA_TIPI|HIZMET_NO
        // Poliklinik Kontrol with 0 sets KONTROL to 1 and service number 2; the visit starts with
        // KONTROL 0 because billedVisits receives 1 - control.
        QTest::newRow("to the control visit") << "Poliklinik Kontrol"
                                              << "0" << 1 << "1|0|Poliklinik Kontrol|2";
        // "1.250,50" is parsed with Turkish separators and stored as 12505000 units, that is,
        // 1250.50 lira at 10,000 units per lira, under Ultrason's service number 3.
        QTest::newRow("to another service") << "Ultrason"
                                            << "1.250,50" << 0 << "0|12505000|Ultrason|3";
    }
    void serviceUpdate()
    {
        QFETCH(QString, service);
        QFETCH(QString, amount);
        QFETCH(int, control);
        QFETCH(QString, examination);
        ClinicFixture clinic;
        Database &db = clinic.db();
        // The visits start with the opposite control flag, so a test that never wrote KONTROL
        // would fail.
        billedVisits(clinic, 1 - control);
        // Only snapshot lines containing the other protocol number are kept, so the comparison
        // ignores the visit being updated.
        const QString otherBefore = everyVisitRow(db).filter(otherVisit).join(u'\n');

        // save takes the protocol number, the service's name and the amount as typed.
        QVERIFY(ServiceUpdateWorkflow(clinic.context()).save(wrongVisit, service, amount));
        QCOMPARE(clinic.prompter.texts(),
                 QStringList(QStringLiteral("İşleminiz Başarıyla Gerçekleştirildi.")));
        QCOMPARE(rows(db,
                      QStringLiteral("SELECT KONTROL, FATURA_FIYATI, FATURA_TIPI, "
                                     "FATURA_HIZMET_NO FROM MUAYENE_TAKIP WHERE PROTOKOL_NO = ?"),
                      {wrongVisit}),
                 QStringList(examination));
        // The admission's islem and KONTROL follow the service while Sonuc and Kabul stay as they
        // were.
        QCOMPARE(rows(db,
                      QStringLiteral("SELECT islem, KONTROL, Sonuc, Kabul FROM Randevu WHERE "
                                     "PROTOKOL_NO = ?"),
                      {wrongVisit}),
                 QStringList(QStringLiteral("%1|%2|Bitti|1").arg(service).arg(control)));
        // The other visit, billed the same way, is untouched.
        QCOMPARE(everyVisitRow(db).filter(otherVisit).join(u'\n'), otherBefore);
    }

    void serviceUpdateRefused_data()
    {
        QTest::addColumn<QString>("service");
        QTest::addColumn<QString>("amount");
        QTest::addColumn<bool>("examinationGone");
        QTest::addColumn<QString>("message");
        // An empty service name is refused before the amount is looked at.
        QTest::newRow("no service chosen")
            << ""
            << "100" << false << QStringLiteral("Lütfen Hizmet Seçiniz.");
        // Each of these typed amounts is refused with MoneyInput's own message for the Tutar
        // field: a dot decimal, words, nothing, and a negative number.
        for (const char *typed : {"1500.50", "yüz", "", "-100"})
            QTest::addRow("amount \"%s\"", typed)
                << "Ultrason" << QString::fromUtf8(typed) << false
                << MoneyInput::invalidText(QStringLiteral("Tutar"), QString::fromUtf8(typed));
        // A name that is not among the defined services is refused, as when it was deleted from
        // the definitions meanwhile.
        QTest::newRow("service deleted meanwhile")
            << "Eski Hizmet"
            << "100" << false
            << QStringLiteral("\"Eski Hizmet\" hizmeti bulunamadı; hizmet tanımlarından silinmiş "
                              "olabilir. Güncelleme yapılmadı.");
        // Its admission row stays as it is.
        QTest::newRow("examination deleted meanwhile")
            << "Ultrason"
            << "100" << true
            << QStringLiteral("7000000001 protokol numaralı muayene kaydı bulunamadı (silinmiş "
                              "ya da başka hastaya aktarılmış olabilir); güncelleme yapılmadı.");
    }
    void serviceUpdateRefused()
    {
        QFETCH(QString, service);
        QFETCH(QString, amount);
        QFETCH(bool, examinationGone);
        QFETCH(QString, message);
        ClinicFixture clinic;
        billedVisits(clinic, 0);
        // The examination row is removed while its admission row stays.
        if (examinationGone)
            clinic.db().exec(QStringLiteral("DELETE FROM MUAYENE_TAKIP WHERE PROTOKOL_NO = ?"),
                             {wrongVisit});
        // Taken after the deletion, so only what save did is compared.
        const QStringList before = everyVisitRow(clinic.db());
        QVERIFY(!ServiceUpdateWorkflow(clinic.context()).save(wrongVisit, service, amount));
        QCOMPARE(clinic.prompter.texts(), QStringList(message));
        QCOMPARE(everyVisitRow(clinic.db()), before);
    }

    // The dialog shows the stored examination; a service it was billed as that is no longer
    // offered is not chosen for it, and choosing a service brings its price.
    void serviceDialogShowsTheExamination_data()
    {
        QTest::addColumn<QString>("billedAs");
        QTest::addColumn<int>("chosen");
        // Ultrason is third in the combo box, index 2.
        QTest::newRow("offered") << "Ultrason" << 2;
        // -1 means the combo box shows no service, instead of falling back to the first one.
        QTest::newRow("no longer offered") << "Eski Hizmet" << -1;
    }
    void serviceDialogShowsTheExamination()
    {
        QFETCH(QString, billedAs);
        QFETCH(int, chosen);
        ClinicFixture clinic;
        billedVisits(clinic, 0);
        // No WHERE clause: every examination gets the billed-as name, including the one the dialog
        // opens.
        clinic.db().exec(QStringLiteral("UPDATE MUAYENE_TAKIP SET FATURA_TIPI = ?"), {billedAs});
        // Examination number 1 is the first one billedVisits inserted, visit 7000000001, as the
        // Label1 check confirms.
        const std::optional<Examination> examination = ExaminationRepository(clinic.db()).find(1);
        QVERIFY(examination);
        TFormTUTAREKLEME dialog(clinic.context(), *examination);
        QCOMPARE(dialog.windowTitle(), QStringLiteral("HİZMET GÜNCELLEME"));
        QCOMPARE(child<QLabel>(&dialog, QStringLiteral("Label1"))->text(), wrongVisit);
        QCOMPARE(child<QLabel>(&dialog, QStringLiteral("adiSoyadi"))->text(),
                 QStringLiteral("AYŞE YILMAZ"));
        QCOMPARE(child<QLabel>(&dialog, QStringLiteral("islemTarihi"))->text(),
                 QStringLiteral("09.03.2026"));
        auto *services = child<QComboBox>(&dialog, QStringLiteral("sComboBox1"));
        // Three services are offered: the two the fixture defines before Ultrason, and Ultrason.
        QCOMPARE(services->count(), 3);
        QCOMPARE(services->currentIndex(), chosen);
        auto *amount = child<MoneyEdit>(&dialog, QStringLiteral("sCurrencyEdit1"));
        // The amount shows the stored 500,00, not the chosen service's price.
        QCOMPARE(amount->text(), QStringLiteral("500,00"));

        // setCurrentIndex alone does not emit activated, which Qt sends only for user choices, so
        // the signal is emitted by hand to mimic a choice.
        services->setCurrentIndex(2);
        emit services->activated(2);
        QCOMPARE(amount->text(), QStringLiteral("1.250,00"));
    }
};

// QTEST_MAIN creates the QApplication the dialogs need and runs every private slot.
QTEST_MAIN(TestPastExaminations)
#include "tst_pastexaminations.moc"
