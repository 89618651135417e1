/*
 * Tests the prescription workflow against a ClinicFixture database: called() puts the fixture's
 * waiting patient under examination with diagnoses attached, and prescribe() runs
 * PrescriptionWorkflow through startNew, addLine and save. Each test then checks the stored rows,
 * the prompter's messages or the paginated report text. A prescription has to be started before
 * lines are added, and saved before it can be opened, printed from storage or removed. Delete
 * questions and prescribing warnings go through the fixture prompter, and each question consumes
 * one queued answer. PrescriptionRepository is also used directly, to reach one workstation's
 * draft lines.
 */
#include "ClinicFixture.h"
#include "ClinicRecords.h"
#include "db/DiagnosisRepository.h"
#include "db/PrescriptionRepository.h"
#include "reports/ReportPaginator.h"
#include "reports/ReportRenderer.h"
#include "screens/clinical/DraftLinesModel.h"
#include "screens/clinical/DrugCatalogueWorkflow.h"
#include "screens/clinical/PrescriptionWorkflow.h"
#include "screens/clinical/TFormReceteOlustur.h"
#include "screens/polyclinic/ExaminationState.h"

#include <QImage>
#include <QLabel>
#include <QProcess>
#include <QStandardPaths>
#include <QTest>

#include <thread>

// Prescriptions: their codes, what is stored for them, the drafts of each workstation, the
// checks and the prints.
class TestPrescriptions : public QObject
{
    Q_OBJECT

    // AYŞE YILMAZ called on her waiting visit 7000000001, with the diagnoses attached.
    static ExaminationState called(ClinicFixture &clinic, const QStringList &codes = {"Z34.0"})
    {
        // Takes today's waiting visit from the fixture. The file number 17 written next is the
        // value whatIsStored later expects in HASTA_DOSYANO.
        const ClinicRecords::AdmissionRow visit =
            ClinicRecords::waitingVisit(clinic.db(), clinic.clock.today());
        clinic.db().exec(QStringLiteral("UPDATE Hastalar SET DosyaNo = 17 WHERE no = ?"),
                         {visit.patientNo});
        // Only the fields the workflow checks are filled: HastaSecildi, and the patient and
        // protocol numbers from the visit. This lets checksBeforeTheScreenOpens clear one field at
        // a time and reach each refusal in turn.
        ExaminationState state;
        state.HastaSecildi = true;
        state.patientNo = visit.patientNo;
        state.patientName = visit.name;
        state.protocolNo = visit.protocolNo;
        // Diagnoses are attached under the fixture's workstation id, each described as "Tanı "
        // plus its code. That is why stored and printed diagnoses read like "Z34.0 Tanı Z34.0". An
        // empty code list attaches none, which startNew refuses.
        DiagnosisRepository diagnoses(clinic.db(), clinic.context().workstationId);
        for (const QString &code : codes) {
            DraftDiagnosis diagnosis;
            diagnosis.ICD_kodu = code;
            diagnosis.ICD_aciklama = QStringLiteral("Tanı ") + code;
            diagnosis.Hasta_No = visit.patientNo;
            diagnosis.PROTOKOL_NO = visit.protocolNo;
            diagnoses.attach(diagnosis);
        }
        return state;
    }

    // A new prescription of the drugs, saved; its code.
    static QString prescribe(ClinicFixture &clinic, const ExaminationState &state,
                             const QStringList &drugs, const QString &note = QString())
    {
        // Returns an empty string when startNew refuses or save fails. A caller comparing the
        // result against an expected code then fails on the empty value.
        PrescriptionWorkflow workflow(clinic.context(), state);
        std::optional<Prescription> prescription = workflow.startNew();
        if (!prescription)
            return QString();
        // addLine's result is ignored here, so a drug refused after a warning just leaves the
        // prescription shorter.
        for (const QString &drug : drugs)
            workflow.addLine(drug, *prescription);
        prescription->note = note;
        if (!workflow.save(*prescription))
            return QString();
        // Reads the code back from the header with the highest no. This is the header the save
        // just wrote, as long as no other connection saved in between.
        return clinic.db()
            .scalar(QStringLiteral("SELECT ReceteKodu FROM ANA_Receteler ORDER BY no DESC"))
            .toString();
    }

    static int count(Database &db, const QString &sql, const QVariantList &params = {})
    {
        // The first column of the first row, converted to int.
        return db.scalar(sql, params).toInt();
    }

    static QString pageText(const ReportDocument &document)
    {
        // Paginates the document and joins every band's text, page after page, with newlines. As
        // the expectations below show, a label and its value come out as "label | value".
        QStringList texts;
        for (const ReportPage &page : ReportPaginator::paginate(document).pages)
            for (const PlacedBand &band : page.bands)
                texts << band.text();
        return texts.join(u'\n');
    }

    static void setClinic(Database &db, const QString &logo)
    {
        // Writes settings row AYAR_NO 1 with the doctor, speciality and address that the print
        // tests look for. The logo path goes into CIKTI_KARE_LOGO and may name a file that does
        // not exist yet.
        db.exec(QStringLiteral("INSERT INTO Ayarlar (AYAR_NO, UNVAN, DOKTOR_ADI, MESLEK_ADI, "
                               "ADRES, TELEFON, WEBSITE, CIKTI_KARE_LOGO) VALUES (1, 'Op. Dr.', "
                               "'Deniz Kaya', 'Kadın Hastalıkları ve Doğum', 'Atatürk Cad. 5', "
                               "'0212 555 00 00', 'klinik.example', ?)"),
                {logo});
    }

private slots:
    void codes_data()
    {
        // Each expected code is "1" followed by the serial padded to nine digits: serial 42 gives
        // 1 + 000000042 = 1000000042. A ten-digit serial is not cut, so 1000000000 gives
        // 11000000000.
        QTest::addColumn<qint64>("serial");
        QTest::addColumn<QString>("code");
        QTest::newRow("first") << qint64(1) << "1000000001";
        QTest::newRow("two digits") << qint64(42) << "1000000042";
        QTest::newRow("eight digits") << qint64(12345678) << "1012345678";
        QTest::newRow("nine digits") << qint64(123456789) << "1123456789";
        QTest::newRow("ten digits") << qint64(1000000000) << "11000000000";
    }
    void codes()
    {
        QFETCH(qint64, serial);
        QFETCH(QString, code);
        QCOMPARE(PrescriptionRepository::codeFor(serial), code);
    }

    // The code follows the highest line number ever written, never repeats, and passes over a
    // code already stored.
    void codeSequence()
    {
        // The two drugs take line numbers 1 and 2, giving code 1000000001. The next prescription's
        // single line is number 3, so its code is 1000000003.
        ClinicFixture clinic;
        const ExaminationState state = called(clinic);
        QCOMPARE(prescribe(clinic, state, {"Folik asit", "Demir"}), QStringLiteral("1000000001"));
        QCOMPARE(prescribe(clinic, state, {"Progesteron"}), QStringLiteral("1000000003"));

        // A line an earlier program wrote under its own number, the counter moved past it.
        clinic.db().exec(QStringLiteral("INSERT INTO Receteler (no, ReceteKodu) VALUES (41, "
                                        "'1000000040')"));
        clinic.db().dialect().continueKeysAfter(clinic.db(), QStringLiteral("Receteler"), 41);
        const QString after41 = prescribe(clinic, state, {"Parasetamol"});
        QCOMPARE(after41, QStringLiteral("1000000042"));

        clinic.prompter.answer({true});
        QVERIFY(PrescriptionWorkflow(clinic.context(), state).remove(after41));
        QCOMPARE(prescribe(clinic, state, {"Parasetamol"}), QStringLiteral("1000000043"));

        // A header stored without lines by an earlier program keeps its code.
        clinic.db().exec(
            QStringLiteral("INSERT INTO ANA_Receteler (ReceteKodu) VALUES ('1000000044')"));
        // The next line number would give 1000000044, but a stored header already has that code,
        // so the expected code moves on to 1000000045.
        QCOMPARE(prescribe(clinic, state, {"Metronidazol"}), QStringLiteral("1000000045"));

        clinic.db().exec(QStringLiteral("INSERT INTO Receteler (no) VALUES (999999999)"));
        clinic.db().dialect().continueKeysAfter(clinic.db(), QStringLiteral("Receteler"),
                                                999999999);
        QCOMPARE(prescribe(clinic, state, {"Nifedipin"}), QStringLiteral("11000000000"));
    }

    void twoWorkstationsSavingAtOnce()
    {
        ClinicFixture clinic;
        const ExaminationState state = called(clinic);
        Prescription prescription;
        prescription.patientNo = state.patientNo;
        prescription.protocolNo = state.protocolNo;
        // Each thread opens its own Database on the fixture's file and saves fifteen one-line
        // prescriptions under its own workstation id. It clears its drafts between saves, so each
        // save carries only the line just added.
        const int perWorkstation = 15;
        // Each thread appends only to codes[station], so the two lists never share a writer. They
        // are read only after both threads are joined.
        QStringList codes[2];
        const auto workstation = [&](int station) {
            Database db;
            db.open(clinic.db().location(), false);
            PrescriptionRepository prescriptions(db, QStringLiteral("istasyon-%1").arg(station));
            for (int i = 0; i < perWorkstation; ++i) {
                prescriptions.addDraft(QStringLiteral("İlaç %1").arg(i));
                codes[station] << prescriptions.save(prescription, QDateTime::currentDateTime());
                prescriptions.clearDrafts();
            }
        };
        std::thread first(workstation, 0);
        std::thread second(workstation, 1);
        first.join();
        second.join();
        // The saves must return thirty codes, still thirty after duplicates are removed, and
        // ANA_Receteler must hold thirty distinct codes. Together these show no two concurrent
        // saves received the same code.
        QStringList all = codes[0] + codes[1];
        QCOMPARE(all.size(), 2 * perWorkstation);
        all.removeDuplicates();
        QCOMPARE(all.size(), 2 * perWorkstation);
        QCOMPARE(count(clinic.db(), QStringLiteral("SELECT count(DISTINCT ReceteKodu) FROM "
                                                   "ANA_Receteler")),
                 2 * perWorkstation);
    }

    void whatIsStored_data()
    {
        QTest::addColumn<QStringList>("codes");
        QTest::addColumn<QStringList>("stored");
        // Each line stores six diagnosis columns, filled in order. Two diagnoses leave columns
        // three to six empty; eight diagnoses keep only the first six.
        QTest::newRow("two diagnoses")
            << QStringList{"Z34.0", "O21.0"}
            << QStringList{"Z34.0 Tanı Z34.0", "O21.0 Tanı O21.0", "", "", "", ""};
        QTest::newRow("eight cut to six")
            << QStringList{"A1", "A2", "A3", "A4", "A5", "A6", "A7", "A8"}
            << QStringList{"A1 Tanı A1", "A2 Tanı A2", "A3 Tanı A3",
                           "A4 Tanı A4", "A5 Tanı A5", "A6 Tanı A6"};
    }
    void whatIsStored()
    {
        QFETCH(QStringList, codes);
        QFETCH(QStringList, stored);
        ClinicFixture clinic;
        const ExaminationState state = called(clinic, codes);
        const QString code = prescribe(clinic, state, {"Folik asit"}, QStringLiteral("Tok karna"));
        // The success message shows that save took the new-prescription path, not the update one.
        QCOMPARE(clinic.prompter.lastText(),
                 QStringLiteral("Reçete Başarıyla Sisteme Kaydedildi."));
        const QList<QSqlRecord> lines = clinic.db().records(
            QStringLiteral("SELECT * FROM Receteler WHERE ReceteKodu = ?"), {code});
        QCOMPARE(lines.size(), 1);
        const QSqlRecord &line = lines.first();
        QStringList diagnoses;
        for (int i = 1; i <= 6; ++i)
            diagnoses << line.value(QStringLiteral("HASTA_TANI%1").arg(i)).toString();
        QCOMPARE(diagnoses, stored);
        // The identity number and the date 2026-03-10 come from the fixture's patient and clock.
        // The file number is the 17 set in called().
        QCOMPARE(line.value("HASTA_TC").toString(), QStringLiteral("12345678901"));
        QCOMPARE(line.value("HASTA_DOSYANO").toString(), QStringLiteral("17"));
        QCOMPARE(line.value("MusteriNo").toString(), QString::number(state.patientNo));
        QCOMPARE(line.value("PROTOKOL_NO").toString(), QStringLiteral("7000000001"));
        QCOMPARE(line.value("ReceteTarihi").toString(), QStringLiteral("2026-03-10"));
        QCOMPARE(line.value("not").toString(), QStringLiteral("Tok karna"));
        QCOMPARE(line.value("ILAC_ADI").toString(), QStringLiteral("Folik asit"));
        // The examination number the screen took: the last examination's plus one.
        QCOMPARE(line.value("Muayene_No").toInt(), 1);
        // The drafts are gone once stored.
        QCOMPARE(count(clinic.db(), QStringLiteral("SELECT count(*) FROM GeciciRecete")), 0);
    }

    // An opened prescription is changed alone: its code and first date stay, both memos are
    // stored, another prescription of the same visit is not touched.
    void updateChangesOnlyTheOpenedPrescription()
    {
        ClinicFixture clinic;
        const ExaminationState state = called(clinic);
        const QString first =
            prescribe(clinic, state, {"Folik asit", "Demir"}, QStringLiteral("İlk not"));
        const QString second = prescribe(clinic, state, {"Progesteron"});

        // The clock moves on one day so the update can be told apart: ReceteTarihi must keep
        // 2026-03-10, while Tarih takes 2026-03-11.
        clinic.clock.set(QDateTime(QDate(2026, 3, 11), QTime(9, 30)));
        PrescriptionWorkflow workflow(clinic.context(), state);
        std::optional<Prescription> opened = workflow.open(first);
        QVERIFY(opened);
        QCOMPARE(opened->code, first);
        QCOMPARE(opened->note, QStringLiteral("İlk not"));
        // Opening loads the stored lines back into this workstation's drafts, and the model lists
        // them in stored order: row 0 Folik asit, row 1 Demir.
        DraftLinesModel lines(clinic.db(), clinic.context().workstationId);
        lines.refresh();
        QCOMPARE(lines.rowCount(), 2);
        QCOMPARE(lines.index(1, DraftLinesModel::IlacAdi).data().toString(),
                 QStringLiteral("Demir"));
        // A usage typed that no pick list offers stays as typed.
        QVERIFY(lines.setData(lines.index(1, DraftLinesModel::KullanimSekli),
                              QStringLiteral("Akşam yemekten sonra yarım tablet")));
        // The first draft is removed through the repository directly, leaving Demir as the only
        // line the update writes.
        PrescriptionRepository(clinic.db(), clinic.context().workstationId)
            .removeDraft(lines.lineNo(0));
        // Clearing the note must store an empty note rather than keep "İlk not".
        opened->note.clear();
        opened->diagnosisText = QStringLiteral("Gebelik 12. hafta");
        QVERIFY(workflow.save(*opened));
        QCOMPARE(clinic.prompter.lastText(), QStringLiteral("Reçete Başarıyla Güncellendi."));

        const QList<QSqlRecord> stored = clinic.db().records(
            QStringLiteral("SELECT ReceteKodu, ReceteTarihi, Tarih, ILAC_ADI, ILAC_KULLANIM FROM "
                           "Receteler ORDER BY no"));
        // Ordered by no, the second prescription's line comes first and the rewritten Demir line
        // after it. So the update writes its line under a new number while keeping the first
        // prescription's code.
        QCOMPARE(stored.size(), 2);
        QCOMPARE(stored[0].value(0).toString(), second);
        QCOMPARE(stored[1].value(0).toString(), first);
        QCOMPARE(stored[1].value(1).toString(), QStringLiteral("2026-03-10"));
        QCOMPARE(stored[1].value(2).toString(), QStringLiteral("2026-03-11"));
        QCOMPARE(stored[1].value(3).toString(), QStringLiteral("Demir"));
        QCOMPARE(stored[1].value(4).toString(),
                 QStringLiteral("Akşam yemekten sonra yarım tablet"));
        const QList<QSqlRecord> header = clinic.db().records(
            QStringLiteral("SELECT \"not\", TANI, ReceteTarihi FROM ANA_Receteler WHERE "
                           "ReceteKodu = ?"),
            {first});
        QCOMPARE(header.first().value(0).toString(), QString());
        QCOMPARE(header.first().value(1).toString(), QStringLiteral("Gebelik 12. hafta"));
        QCOMPARE(header.first().value(2).toString(), QStringLiteral("2026-03-10"));
    }

    void deleteAsksAndRemovesEverything()
    {
        ClinicFixture clinic;
        const ExaminationState state = called(clinic);
        const QString code = prescribe(clinic, state, {"Folik asit", "Demir", "Kalsiyum"});
        const QString other = prescribe(clinic, state, {"Progesteron"});
        PrescriptionWorkflow workflow(clinic.context(), state);

        // On No, remove returns false after showing the question. All four lines stay: three of
        // this prescription and one of the other.
        clinic.prompter.answer({false});
        QVERIFY(!workflow.remove(code));
        QCOMPARE(clinic.prompter.lastText(),
                 QStringLiteral("Reçeteyi Silmek istediğinize Emin misiniz. İşleminizi daha "
                                "sonra geri alamazsınız."));
        QCOMPARE(count(clinic.db(), QStringLiteral("SELECT count(*) FROM Receteler")), 4);

        clinic.prompter.answer({true});
        QVERIFY(workflow.remove(code));
        QCOMPARE(count(clinic.db(),
                       QStringLiteral("SELECT count(*) FROM Receteler WHERE "
                                      "ReceteKodu = ?"),
                       {code}),
                 0);
        // Yes removes the header as well as the lines, while the other prescription's line is left
        // alone.
        QCOMPARE(count(clinic.db(),
                       QStringLiteral("SELECT count(*) FROM ANA_Receteler WHERE "
                                      "ReceteKodu = ?"),
                       {code}),
                 0);
        QCOMPARE(count(clinic.db(),
                       QStringLiteral("SELECT count(*) FROM Receteler WHERE "
                                      "ReceteKodu = ?"),
                       {other}),
                 1);
    }

    void emptyPrescriptionRefused()
    {
        ClinicFixture clinic;
        const ExaminationState state = called(clinic);
        PrescriptionWorkflow workflow(clinic.context(), state);
        const std::optional<Prescription> prescription = workflow.startNew();
        QVERIFY(prescription);
        // A started prescription with no lines is refused at save with a message pointing to the
        // add-drug button. Neither a header nor a line is written.
        QVERIFY(!workflow.save(*prescription));
        QCOMPARE(clinic.prompter.lastText(),
                 QStringLiteral("Reçetede ilaç bulunmamaktadır. Lütfen İLAÇ EKLE ile en az bir "
                                "ilaç ekleyiniz."));
        QCOMPARE(count(clinic.db(), QStringLiteral("SELECT count(*) FROM ANA_Receteler")), 0);
        QCOMPARE(count(clinic.db(), QStringLiteral("SELECT count(*) FROM Receteler")), 0);
    }

    void checksBeforeTheScreenOpens()
    {
        ClinicFixture clinic;
        // With no diagnosis attached, startNew refuses with the diagnosis message even though a
        // patient is selected.
        ExaminationState state = called(clinic, {});
        const QString noDiagnosis = QStringLiteral("Lütfen ICD-10 TANI TEŞHİS Ekleyiniz..");
        QVERIFY(!PrescriptionWorkflow(clinic.context(), state).startNew());
        QCOMPARE(clinic.prompter.lastText(), noDiagnosis);

        // Once HastaSecildi is also false, the patient message is the one shown.
        state.HastaSecildi = false;
        QVERIFY(!PrescriptionWorkflow(clinic.context(), state).startNew());
        QCOMPARE(clinic.prompter.lastText(),
                 QStringLiteral("Lütfen Önce Hasta Seçin ve ya Çağırınız."));

        // A second fixture gives a saved prescription that has diagnoses. Clearing only its
        // protocol number then makes open refuse with its own message.
        ClinicFixture other;
        ExaminationState diagnosed = called(other);
        const QString code = prescribe(other, diagnosed, {"Folik asit"});
        diagnosed.protocolNo.clear();
        QVERIFY(!PrescriptionWorkflow(other.context(), diagnosed).open(code));
        QCOMPARE(other.prompter.lastText(),
                 QStringLiteral("Protokol Numarası boş döngüdesiniz. Bilinmeyen bir senaryo. "
                                "Lütfen işlemlerinizi kontrol edip tekrar deneyiniz."));
    }

    // Two workstations composing at once never see or remove each other's lines.
    // Before a drug goes on, the doctor is asked when the allergy note names it or its class, or
    // when the patient is pregnant by the dating and the drug is not for pregnancy. The drug goes
    // on only on Yes; the question and the answer are stored with the prescription.
    void prescribingWarnings_data()
    {
        QTest::addColumn<QString>("allergies");
        // -1 leaves the pregnancy S.A.T date unset.
        QTest::addColumn<int>("satDaysAgo"); // -1: no S.A.T
        QTest::addColumn<QString>("drug");
        QTest::addColumn<bool>("answer");
        QTest::addColumn<QStringList>("warned"); // parts of the question; empty: none asked
        const QString coAmoxiclav = QStringLiteral("Amoksisilin + Klavulanik Asit 1000 mg Film "
                                                   "Tablet");
        const QString misoprostol = QStringLiteral("Misoprostol 200 mcg Tablet");
        const QString ibuprofen = QStringLiteral("İbuprofen 400 mg Film Tablet");
        // The question quotes the whole allergy note, then the lower-cased word that matched and
        // the drug's class. PENİSİLİN matching the Penisilinler class shows the match ignores
        // case.
        QTest::newRow("penicillin allergy, prescribed anyway")
            << "PENİSİLİN alerjisi" << -1 << coAmoxiclav << true
            << QStringList{"ALERJİ: Hastanın alerji notu \"PENİSİLİN alerjisi\".",
                           "\"penisilin\": bu ilacın sınıfı (Penisilinler)"};
        QTest::newRow("penicillin allergy, left out")
            << "penisilin" << -1 << coAmoxiclav << false
            << QStringList{"bu ilacın sınıfı (Penisilinler)"};
        QTest::newRow("no allergy") << "Yok" << -1 << coAmoxiclav << true << QStringList{};
        // An S.A.T 70 days back is 10 weeks 0 days. 150 days back is 21 weeks 3 days, since 21 × 7
        // = 147.
        QTest::newRow("contraindicated in pregnancy")
            << "" << 70 << misoprostol << false
            << QStringList{"GEBELİK: Hasta S.A.T'ye göre 10 Haftalık 0 Günlük gebedir.",
                           "gebelikte kontrendikedir"};
        QTest::newRow("to be avoided in pregnancy")
            << "" << 150 << ibuprofen << true << QStringList{"kaçınılmalıdır"};
        // A drug that triggers both an allergy match and a pregnancy warning yields a single
        // question holding both parts.
        QTest::newRow("allergy and pregnancy in one question")
            << "Aspirin" << 150 << ibuprofen << true
            << QStringList{"\"aspirin\": bu ilacın sınıfı (NSAİİ", "21 Haftalık 3 Günlük gebedir"};
        // At 400 days back no pregnancy warning is raised, and with no S.A.T date there is nothing
        // to check, so neither case asks. Folic acid with a penicillin note asks nothing either.
        QTest::newRow("a past pregnancy") << "" << 400 << misoprostol << true << QStringList{};
        QTest::newRow("no S.A.T") << "" << -1 << misoprostol << true << QStringList{};
        QTest::newRow("a drug for pregnancy")
            << "penisilin" << 70 << QStringLiteral("Folik Asit 5 mg Tablet") << true
            << QStringList{};
    }
    void prescribingWarnings()
    {
        QFETCH(QString, allergies);
        QFETCH(int, satDaysAgo);
        QFETCH(QString, drug);
        QFETCH(bool, answer);
        QFETCH(QStringList, warned);
        ClinicFixture clinic;
        ExaminationState state = called(clinic);
        clinic.db().exec(QStringLiteral("UPDATE Hastalar SET Alerji = ? WHERE no = ?"),
                         {allergies, state.patientNo});
        if (satDaysAgo >= 0)
            state.pregnancySat.date = clinic.clock.today().addDays(-satDaysAgo);

        PrescriptionWorkflow workflow(clinic.context(), state);
        std::optional<Prescription> prescription = workflow.startNew();
        QVERIFY(prescription);
        // startNew copies the patient's allergy note into the prescription.
        QCOMPARE(prescription->allergies, allergies);
        // A first line that raises no warning goes on unasked, so the drug under test becomes the
        // second draft.
        QVERIFY(workflow.addLine(QStringLiteral("Folik Asit 5 mg Tablet"), *prescription));
        // The prompter is cleared and exactly one answer is queued. A question consumes it,
        // leaving none pending; no question leaves it pending.
        clinic.prompter.clear();
        clinic.prompter.answer({answer});
        const bool added = workflow.addLine(drug, *prescription);
        const bool asked = !warned.isEmpty();
        QCOMPARE(added, answer || !asked);
        QCOMPARE(clinic.prompter.pendingAnswers(), asked ? 0 : 1);
        if (asked) {
            const QString question = clinic.prompter.lastText();
            // The question starts with the drug name and a blank line and ends with a blank line
            // and the yes/no question. The warning parts sit in between.
            QVERIFY2(question.startsWith(drug + QStringLiteral("\n\n")), qPrintable(question));
            QVERIFY2(question.endsWith(QStringLiteral("\n\nİlaç yine de reçeteye eklensin mi?")),
                     qPrintable(question));
            for (const QString &part : warned)
                QVERIFY2(question.contains(part), qPrintable(question));
        }
        // Two drafts if the drug went on, one if it was refused.
        QCOMPARE(count(clinic.db(), QStringLiteral("SELECT count(*) FROM GeciciRecete")),
                 added ? 2 : 1);

        clinic.prompter.clear();
        QVERIFY(workflow.save(*prescription));
        const QString code =
            clinic.db().scalar(QStringLiteral("SELECT ReceteKodu FROM ANA_Receteler")).toString();
        // Exactly one warning is stored when a question was asked, even if the drug was left out.
        // It holds the drug, whether it was prescribed and the question text, and its CEVAP column
        // holds Evet or Hayır.
        const QList<PrescriptionWarning> stored =
            PrescriptionRepository(clinic.db(), clinic.context().workstationId).warnings(code);
        QCOMPARE(stored.size(), asked ? 1 : 0);
        if (asked) {
            QCOMPARE(stored.first().drugName, drug);
            QCOMPARE(stored.first().prescribed, answer);
            QVERIFY(stored.first().text.contains(warned.first()));
            QCOMPARE(count(clinic.db(),
                           QStringLiteral("SELECT count(*) FROM RECETE_UYARILARI WHERE CEVAP = ?"),
                           {answer ? QStringLiteral("Evet") : QStringLiteral("Hayır")}),
                     1);
        }
        // Deleting the prescription takes its warnings along.
        clinic.prompter.answer({true});
        QVERIFY(workflow.remove(code));
        QCOMPARE(count(clinic.db(), QStringLiteral("SELECT count(*) FROM RECETE_UYARILARI")), 0);
    }

    // The prescription screen shows the allergies and the pregnancy the drugs are checked
    // against, in red when there is something to heed.
    void screenShowsAllergiesAndPregnancy_data()
    {
        QTest::addColumn<QString>("allergies");
        QTest::addColumn<QString>("weeks");
        QTest::addColumn<QString>("allergyText");
        QTest::addColumn<bool>("allergyRed");
        QTest::addColumn<QString>("pregnancyText");
        // The stored weeks text ends in a space and the label appends "gebe" right after it: "14
        // Haftalık 2 Günlük " becomes "S.A.T'ye göre 14 Haftalık 2 Günlük gebe".
        QTest::newRow("allergic and pregnant")
            << "Penisilin"
            << "14 Haftalık 2 Günlük "
            << "Penisilin" << true << "S.A.T'ye göre 14 Haftalık 2 Günlük gebe";
        QTest::newRow("allergy recorded as none") << "Yok"
                                                  << ""
                                                  << "Yok" << false << "S.A.T'ye göre gebelik yok";
        // An empty allergy note shows "Kayıtlı alerji yok", while "Yok" is shown as recorded.
        // Neither is red.
        QTest::newRow("nothing recorded")
            << ""
            << ""
            << "Kayıtlı alerji yok" << false << "S.A.T'ye göre gebelik yok";
    }
    void screenShowsAllergiesAndPregnancy()
    {
        QFETCH(QString, allergies);
        QFETCH(QString, weeks);
        QFETCH(QString, allergyText);
        QFETCH(bool, allergyRed);
        QFETCH(QString, pregnancyText);
        ClinicFixture clinic;
        const ExaminationState state = called(clinic);
        Prescription prescription;
        prescription.allergies = allergies;
        prescription.pregnancyWeeks = weeks;
        TFormReceteOlustur screen(clinic.context(), state, prescription);
        // The labels are found by object name, so renaming alerjiler or gebelik in the screen
        // breaks this test.
        auto *allergyLabel = screen.findChild<QLabel *>(QStringLiteral("alerjiler"));
        auto *pregnancyLabel = screen.findChild<QLabel *>(QStringLiteral("gebelik"));
        QVERIFY(allergyLabel && pregnancyLabel);
        QCOMPARE(allergyLabel->text(), allergyText);
        // Red means the colour #B01E2D appears in the label's style sheet. The pregnancy label is
        // red exactly when weeks is non-empty.
        QCOMPARE(allergyLabel->styleSheet().contains(QStringLiteral("#B01E2D")), allergyRed);
        QCOMPARE(pregnancyLabel->text(), pregnancyText);
        QCOMPARE(pregnancyLabel->styleSheet().contains(QStringLiteral("#B01E2D")),
                 !weeks.isEmpty());
    }

    void draftsBelongToTheirWorkstation()
    {
        ClinicFixture clinic;
        // Two connections to the one database, each repository under a different workstation id.
        const std::unique_ptr<Database> second = clinic.openSecondConnection();
        PrescriptionRepository mine(clinic.db(), QStringLiteral("oda-1"));
        PrescriptionRepository theirs(*second, QStringLiteral("oda-2"));
        mine.addDraft(QStringLiteral("Folik asit"));
        mine.addDraft(QStringLiteral("Demir"));
        theirs.addDraft(QStringLiteral("Progesteron"));
        QCOMPARE(mine.drafts().size(), 2);
        // barkod numbers count per workstation: the second draft of oda-1 is "2", while the first
        // draft of oda-2 is "1".
        QCOMPARE(mine.drafts().last().barkod, QStringLiteral("2"));
        QCOMPARE(theirs.drafts().size(), 1);
        QCOMPARE(theirs.drafts().first().barkod, QStringLiteral("1"));
        // Removing an oda-1 draft number and clearing drafts from oda-2 must leave both oda-1
        // drafts in place.
        theirs.removeDraft(mine.drafts().first().no);
        theirs.clearDrafts();
        QCOMPARE(mine.drafts().size(), 2);
    }

    void draftLayouts_data()
    {
        QTest::addColumn<bool>("purple");
        QTest::addColumn<bool>("withoutDiagnoses");
        QTest::newRow("plain, with diagnoses") << false << false;
        QTest::newRow("plain, without") << false << true;
        QTest::newRow("purple, with diagnoses") << true << false;
        QTest::newRow("purple, without") << true << true;
    }
    void draftLayouts()
    {
        QFETCH(bool, purple);
        QFETCH(bool, withoutDiagnoses);
        ClinicFixture clinic;
        setClinic(clinic.db(), QString());
        const ExaminationState state = called(clinic, {"O21.0"});
        PrescriptionWorkflow workflow(clinic.context(), state);
        std::optional<Prescription> prescription = workflow.startNew();
        QVERIFY(prescription);
        workflow.addLine(QStringLiteral("Folik asit 5 mg"), *prescription);
        workflow.addLine(QStringLiteral("Metoklopramid"), *prescription);
        prescription->diagnosisText = QStringLiteral("Hiperemezis");
        // draftDocument prints from the workstation's drafts. Its two flags choose the purple
        // layout and whether diagnoses are left out.
        const ReportDocument document =
            workflow.draftDocument(*prescription, purple, withoutDiagnoses);
        // The print is A5 portrait. Each drug line is numbered "1 -  | …", and the doctor's name
        // from setClinic is expected upper-cased.
        QCOMPARE(document.pageSize, PageSizes::A5Portrait);
        const QString text = pageText(document);
        QVERIFY2(text.contains(QStringLiteral("1 -  | Folik asit 5 mg")), qPrintable(text));
        QVERIFY2(text.contains(QStringLiteral("2 -  | Metoklopramid")), qPrintable(text));
        QVERIFY(text.contains(QStringLiteral("AYŞE YILMAZ")));
        QVERIFY(text.contains(QStringLiteral("Prot. No :   | 7000000001")));
        QVERIFY(text.contains(QStringLiteral("Tanı :  | Hiperemezis")));
        QVERIFY(text.contains(QStringLiteral("DENİZ KAYA")));
        QVERIFY(text.contains(QStringLiteral("Atatürk Cad. 5")));
        QCOMPARE(text.contains(QStringLiteral("MOR REÇETE")), purple);
        QCOMPARE(text.contains(QStringLiteral("O21.0 | Tanı O21.0")), !withoutDiagnoses);
        // Printing leaves the prescription being composed as it was.
        QCOMPARE(PrescriptionRepository(clinic.db(), clinic.context().workstationId).draftCount(),
                 2);

        // Only the purple print without diagnoses is also written to PDF. Its extracted text must
        // keep the purple title and the drug and must lack the diagnosis code.
        if (!purple || !withoutDiagnoses)
            return;
        // The check needs pdftotext on the PATH; without it the row is skipped rather than failed.
        // The "-" argument sends the extracted text to standard output.
        if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
            QSKIP("pdftotext (poppler-utils) is not installed: the PDF file's text is not checked");
        const QString file = clinic.folder() + QStringLiteral("/recete.pdf");
        QVERIFY(ReportRenderer::writePdf(ReportPaginator::paginate(document), file));
        QProcess pdftotext;
        pdftotext.start(QStringLiteral("pdftotext"), {file, QStringLiteral("-")});
        QVERIFY(pdftotext.waitForFinished());
        const QString pdf = QString::fromUtf8(pdftotext.readAllStandardOutput());
        QVERIFY2(pdf.contains(QStringLiteral("MOR REÇETE")), qPrintable(pdf));
        QVERIFY2(pdf.contains(QStringLiteral("Folik asit 5 mg")), qPrintable(pdf));
        QVERIFY2(!pdf.contains(QStringLiteral("O21.0")), qPrintable(pdf));
    }

    void reprints()
    {
        ClinicFixture clinic;
        setClinic(clinic.db(), QString());
        const ExaminationState state = called(clinic, {"Z34.0", "O21.0"});
        const QString code = prescribe(clinic, state, {"Folik asit", "Demir"});
        // The clock moves to 1 April, so a printed 10.03.2026 shows that stored prints use the
        // saved date, not today's.
        clinic.clock.set(QDateTime(QDate(2026, 4, 1), QTime(11, 0)));
        PrescriptionWorkflow workflow(clinic.context(), state);
        const QString without = pageText(workflow.storedDocument(code, false));
        const QString with = pageText(workflow.storedDocument(code, true));
        // Neither stored print carries the purple title, whichever way the diagnosis flag is set.
        for (const QString &text : {without, with}) {
            QVERIFY2(text.contains(QStringLiteral("Tarih : | 10.03.2026")), qPrintable(text));
            QVERIFY(text.contains(QStringLiteral("2 -  | Demir")));
            QVERIFY(!text.contains(QStringLiteral("MOR REÇETE")));
        }
        // The flag given to storedDocument decides whether the diagnosis rows print.
        QVERIFY(!without.contains(QStringLiteral("Z34.0")));
        QVERIFY2(with.contains(QStringLiteral("Z34.0 | Tanı Z34.0")), qPrintable(with));
        QVERIFY(with.contains(QStringLiteral("O21.0 | Tanı O21.0")));
    }

    // The clinic's logo prints when its file exists; a missing file prints no picture and
    // says nothing.
    void logo()
    {
        ClinicFixture clinic;
        const QString file = clinic.folder() + QStringLiteral("/logo.png");
        setClinic(clinic.db(), file);
        const ExaminationState state = called(clinic);
        const QString code = prescribe(clinic, state, {"Folik asit"});
        // The document is rebuilt on each call, so the logo file is looked up at print time. Every
        // placed item with a non-null image counts as one picture.
        const auto pictures = [&clinic, &state, &code] {
            int found = 0;
            const ReportDocument document =
                PrescriptionWorkflow(clinic.context(), state).storedDocument(code, true);
            for (const ReportPage &page : ReportPaginator::paginate(document).pages)
                for (const PlacedBand &band : page.bands)
                    for (const PlacedItem &item : band.items)
                        found += item.item.image.isNull() ? 0 : 1;
            return found;
        };
        // Before the file exists, no picture prints. Once a 40×40 image is saved at the configured
        // path, exactly one does.
        QCOMPARE(pictures(), 0);
        QImage image(40, 40, QImage::Format_RGB32);
        image.fill(Qt::darkMagenta);
        QVERIFY(image.save(file));
        QCOMPARE(pictures(), 1);
        // The save's success message is the only message, so the missing logo raised none.
        QVERIFY(clinic.prompter.messages().size() == 1); // only the save's message
    }

    void drugCatalogueEntries()
    {
        ClinicFixture clinic;
        // A second field of one space is refused with the empty-name message, and an empty third
        // field with the empty-ingredient message. Only the third call stores a drug.
        QVERIFY(!DrugCatalogueWorkflow::store(clinic.context(), {0, " ", "Demir", {}, {}}));
        QVERIFY(!DrugCatalogueWorkflow::store(clinic.context(), {0, "Ferro", "", {}, {}}));
        QVERIFY(DrugCatalogueWorkflow::store(clinic.context(),
                                             {0, "Ferro Kendi", "Demir sülfat", {}, {}}));
        QCOMPARE(clinic.prompter.texts(),
                 (QStringList{QStringLiteral("İLAÇ ADI BOŞ OLAMAZ."),
                              QStringLiteral("İLAÇ ETKEN MADDE BOŞ OLAMAZ."),
                              QStringLiteral("İlaç Başarıyla Eklendi.")}));
        // A drug of the doctor's own is not a favourite.
        QVERIFY(clinic.db()
                    .scalar(QStringLiteral("SELECT favori FROM ilacListesi WHERE ilacAdi = "
                                           "'Ferro Kendi'"))
                    .isNull());
    }
};

QTEST_MAIN(TestPrescriptions)
#include "tst_prescriptions.moc"
