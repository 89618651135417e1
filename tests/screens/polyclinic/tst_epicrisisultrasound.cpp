/*
 * Drives the polyclinic examination screen through QtTest as a user would, and checks the
 * epicrisis and detailed ultrasound flows against a fixture database, a controllable clock and a
 * scripted prompter. Each test gets a fresh ClinicFixture from init, seeded with one settings row,
 * one patient and one admission under protocol 7000000001, and cleanup deletes it. A screen test
 * shows the form, calls the admitted patient from the worklist, clicks buttons by object name,
 * then compares the prompter's last message, widget texts, captured print previews and database
 * rows. One test skips the screen and saves through the repositories from two threads to check
 * that racing saves keep one row per visit.
 */
#include "ClinicFixture.h"
#include "ClinicRecords.h"
#include "GuiTesting.h"
#include "PreviewCapture.h"
#include "Screenshots.h"
#include "TypeText.h"
#include "db/DetailedUltrasoundRepository.h"
#include "db/DiagnosisRepository.h"
#include "db/EpicrisisRepository.h"
#include "screens/polyclinic/TFormPOLIKLINIK.h"
#include "ui/BlankableDateEdit.h"
#include "ui/GrowthChartView.h"
#include "ui/MeasurementEdit.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTest>

#include <thread>

// The epicrisis and the detailed ultrasound of a called patient through the real examination
// screen: saved, updated, printed, and loaded again when the patient is called again.
using GuiTesting::child;
using GuiTesting::doubleClickRow;

namespace {

// The follow-up text is a short sentence plus 260 'ş' characters, so a stored value that was cut
// short would not compare equal, and the print check can look for a long unbroken run of them.
const QString ClinicalFollowUp =
    QStringLiteral("Hiperemezis nedeniyle iki gün serum ve antiemetik tedavisi verildi; ") +
    QString(260, u'ş');

// Flattens every EPIKRIZ record into "column=value" strings in column order. With a single row,
// the same index in two snapshots names the same column, which the update comparison relies on.
// With several rows, the strings of all rows are appended one after another.
QStringList epicrisisRow(Database &db)
{
    QStringList row;
    for (const QSqlRecord &record : db.records(QStringLiteral("SELECT * FROM EPIKRIZ")))
        for (int i = 0; i < record.count(); ++i)
            row << record.fieldName(i) + u'=' + record.value(i).toString();
    return row;
}

} // namespace

class TestEpicrisisUltrasound : public QObject
{
    Q_OBJECT

    ClinicFixture *m_clinic = nullptr;
    // The admission built in init, reused for its patient and protocol numbers by attachDiagnosis
    // and the repository lookups.
    ClinicRecords::AdmissionRow m_visit;

    // Double-clicks column 3 of the worklist's first row, which is the only admission seeded in
    // init. QVERIFY returns only from this helper, so a failed call is recorded while the caller
    // keeps running.
    void call(TFormPOLIKLINIK &screen)
    {
        doubleClickRow(child<QTableView>(&screen, QStringLiteral("DBGrid6")), 0, 3);
        QVERIFY(screen.state().HastaSecildi);
    }

    // A fixed 1366x768 size keeps the layout and the saved screenshots the same on every run. The
    // return value tells whether the window was exposed within QtTest's wait.
    static bool shown(TFormPOLIKLINIK &screen)
    {
        screen.resize(1366, 768);
        screen.show();
        return QTest::qWaitForWindowExposed(&screen);
    }

    // Selects the outer examination tab first and then the detailed ultrasound page inside it, so
    // the ultrasound widgets are on screen before they are typed into or captured.
    static void showUltrasoundTab(TFormPOLIKLINIK &screen)
    {
        child<QTabWidget>(&screen, QStringLiteral("muayeneTabs"))
            ->setCurrentWidget(child<QWidget>(&screen, QStringLiteral("ekDetaySekmesi")));
        child<QTabWidget>(&screen, QStringLiteral("ekDetayTabs"))
            ->setCurrentWidget(child<QWidget>(&screen, QStringLiteral("tabDetayliUsg")));
    }

    QPushButton *button(QWidget *screen, const char *name)
    {
        return child<QPushButton>(screen, QLatin1String(name));
    }

    // Stores an O21.0 diagnosis for the seeded visit directly through the repository instead of
    // through the screen, which satisfies the print rule that asks for an ICD-10 diagnosis.
    void attachDiagnosis()
    {
        DraftDiagnosis diagnosis;
        diagnosis.ICD_kodu = QStringLiteral("O21.0");
        diagnosis.ICD_aciklama = QStringLiteral("Hafif hiperemezis gravidarum");
        diagnosis.Hasta_No = m_visit.patientNo;
        diagnosis.PROTOKOL_NO = m_visit.protocolNo;
        DiagnosisRepository(m_clinic->db(), m_clinic->context().workstationId).attach(diagnosis);
    }

private slots:
    // With native dialogs turned off, any dialog the screen opens is a Qt widget rather than a
    // platform one.
    void initTestCase() { QApplication::setAttribute(Qt::AA_DontUseNativeDialogs); }

    void init()
    {
        // Each test starts from its own fixture, so rows saved by one test never show up in the
        // next.
        m_clinic = new ClinicFixture;
        m_clinic->db().exec(QStringLiteral(
            "INSERT INTO Ayarlar (AYAR_NO, UNVAN, DOKTOR_ADI, MESLEK_ADI, ADRES, TELEFON, "
            "WEBSITE) VALUES (1, 'Op. Dr.', 'Deniz Kaya', 'Kadın Hastalıkları ve Doğum Uzmanı', "
            "'Atatürk Cad. 5 Kadıköy', '0216 555 00 00', 'www.klinik.example')"));
        // The visit is reset first so that no field set in an earlier test carries over.
        m_visit = ClinicRecords::AdmissionRow();
        m_visit.tc = QStringLiteral("12345678901");
        m_visit.patientNo =
            ClinicRecords::patient(m_clinic->db(), QStringLiteral("AYŞE"), m_visit.tc);
        m_visit.name = QStringLiteral("AYŞE YILMAZ");
        // The admission is dated by the fixture clock, so it falls on the same day as the screen's
        // date-based checks.
        m_visit.day = m_clinic->clock.today();
        m_visit.protocolNo = QStringLiteral("7000000001");
        m_visit.complaint = QStringLiteral("Bulantı, kusma");
        ClinicRecords::admission(m_clinic->db(), m_visit);
    }

    void cleanup()
    {
        // Runs after every test, including failed ones, so the fixture is never leaked or shared.
        delete m_clinic;
        m_clinic = nullptr;
    }

    void epicrisisSavedUpdatedPrintedAndLoaded()
    {
        ClinicFixture &clinic = *m_clinic;
        TFormPOLIKLINIK screen(clinic.context());
        QVERIFY(shown(screen));

        // Nobody called: neither saved nor printed.
        button(&screen, "sBitBtn9")->click();
        // The save and print buttons word their "select a patient" messages differently, and each
        // is compared exactly.
        QCOMPARE(clinic.prompter.lastText(), QStringLiteral("Lütfen Önce Hasta Seçin."));
        button(&screen, "sButton8")->click();
        QCOMPARE(clinic.prompter.lastText(), QStringLiteral("Lütfen önce Hasta Seçiniz.."));

        // No epicrisis is stored yet, so after the call the save button keeps its insert caption.
        call(screen);
        QPushButton *save = button(&screen, "sBitBtn9");
        QCOMPARE(save->text(), QStringLiteral("Kaydet"));
        auto *complaint = child<QPlainTextEdit>(&screen, QStringLiteral("Memo8"));
        // The complaint memo is filled from the admission's complaint when the patient is called.
        QCOMPARE(complaint->toPlainText(), QStringLiteral("Bulantı, kusma"));
        child<QPlainTextEdit>(&screen, QStringLiteral("Memo6"))
            ->setPlainText(QStringLiteral("Bol sıvı alımı"));

        // Every other text filled, the clinical follow-up empty: no print.
        button(&screen, "sButton8")->click();
        QCOMPARE(clinic.prompter.lastText(),
                 QStringLiteral("Lütfen detaylı EPİKRİZ Verisi ekleyiniz.(Klinik İzlem Boş.)"));
        // Filling the follow-up lets the next print attempt get past that check, which shows that
        // the follow-up is checked before the diagnosis.
        auto *followUp = child<QPlainTextEdit>(&screen, QStringLiteral("Memo12"));
        followUp->setPlainText(ClinicalFollowUp);
        button(&screen, "sButton8")->click();
        QCOMPARE(clinic.prompter.lastText(),
                 QStringLiteral("Lütfen ICD-10 TANI TEŞHİS Ekleyiniz.."));

        // Printed from the worklist's button before saving: what is on screen, nothing stored.
        attachDiagnosis();
        // Arms the capture for the next print preview of that name; its page count and text are
        // read from this object afterwards.
        PreviewCapture printed;
        printed.takeNext(QStringLiteral("epikriz-raporu"));
        button(&screen, "sBitBtn5")->click();
        // The whole report fits on one page despite the long follow-up.
        QCOMPARE(printed.pages, 1);
        for (const QString &expected :
             {QStringLiteral("EPİKRİZ RAPORU"), QStringLiteral("O21.0 - Hafif hiperemezis"),
              QStringLiteral("Şikayet Hikaye | Bulantı, kusma"),
              QStringLiteral("Öneriler | Bol sıvı alımı"),
              QStringLiteral("Kimlik No | 12345678901"),
              QStringLiteral("İşlem Adı | Poliklinik Muayene")})
            QVERIFY2(printed.text.contains(expected), qPrintable(expected + u'\n' + printed.text));
        // Line breaks are removed before searching, so a run of 200 of the 260 'ş' characters
        // still matches if the printed text was split across lines.
        QVERIFY(printed.text.remove(u'\n').contains(QString(200, u'ş')));
        // Zero rows shows that printing from the worklist button did not save anything.
        QCOMPARE(clinic.db().scalar(QStringLiteral("SELECT count(*) FROM EPIKRIZ")).toInt(), 0);

        // The first save stores a row, the long follow-up whole.
        save->click();
        QCOMPARE(clinic.prompter.lastText(),
                 QStringLiteral("EPIKRIZ DETAYLARI BAŞARILI BİR ŞEKİLDE KAYDEDİLDİ."));
        // After the insert, the caption switches to update, and later clicks update the same row.
        QCOMPARE(save->text(), QStringLiteral("Güncelle"));
        QCOMPARE(clinic.db()
                     .scalar(QStringLiteral("SELECT KLINIK_IZLEM FROM EPIKRIZ WHERE PROTOKOL_NO = "
                                            "'7000000001'"))
                     .toString(),
                 ClinicalFollowUp);
        // A snapshot of the stored row, compared column by column after the update.
        const QStringList first = epicrisisRow(clinic.db());

        // The second updates that row: only the texts and the moment of the change differ.
        clinic.clock.advanceSeconds(90);
        child<QPlainTextEdit>(&screen, QStringLiteral("Memo6"))
            ->setPlainText(QStringLiteral("Bol sıvı alımı, kontrol bir hafta sonra"));
        save->click();
        QCOMPARE(clinic.prompter.lastText(),
                 QStringLiteral("EPIKRIZ DETAYLARI BAŞARILI BİR ŞEKİLDE GÜNCELLENDİ."));
        const QStringList second = epicrisisRow(clinic.db());
        QCOMPARE(second.size(), first.size());
        QStringList changed;
        // Collects the upper-cased names of the columns whose values differ. Exactly ONERILER and
        // ENSON_DUZENLEMETARIHI are expected, so a changed key, a changed creation time or any
        // other altered column fails the test.
        for (qsizetype i = 0; i < first.size(); ++i)
            if (first[i] != second[i])
                changed << second[i].section(u'=', 0, 0).toUpper();
        QCOMPARE(changed, (QStringList{"ONERILER", "ENSON_DUZENLEMETARIHI"}));

        // Cleared, and called again: the stored texts come back, the caption with them.
        button(&screen, "temizleButton")->click();
        QCOMPARE(save->text(), QStringLiteral("Kaydet"));
        QVERIFY(followUp->toPlainText().isEmpty());
        call(screen);
        QCOMPARE(save->text(), QStringLiteral("Güncelle"));
        QCOMPARE(followUp->toPlainText(), ClinicalFollowUp);
        QCOMPARE(child<QPlainTextEdit>(&screen, QStringLiteral("Memo6"))->toPlainText(),
                 QStringLiteral("Bol sıvı alımı, kontrol bir hafta sonra"));
        // A yes is queued before closing, so a question asked on close is answered.
        clinic.prompter.answer({true});
        screen.close();
    }

    void ultrasoundSavedPrintedAndLoaded()
    {
        ClinicFixture &clinic = *m_clinic;
        TFormPOLIKLINIK screen(clinic.context());
        QVERIFY(shown(screen));
        // Without a called patient, the save and print buttons give the same message.
        for (const char *name : {"sButton6", "sButton5"}) {
            button(&screen, name)->click();
            QCOMPARE(clinic.prompter.lastText(), QStringLiteral("Lütfen Önce Hasta Seçiniz."));
        }

        call(screen);
        showUltrasoundTab(screen);
        QPushButton *save = button(&screen, "sButton6");
        QCOMPARE(save->text(), QStringLiteral("Kaydet"));

        // Before the first save there is nothing to print.
        button(&screen, "sButton5")->click();
        // The message names the visit's protocol number.
        QCOMPARE(clinic.prompter.lastText(),
                 QStringLiteral("7000000001 Protokol Numarasıyla Kayıtlı Detaylı USG "
                                "bulunmamaktadır. \r\nLütfen Önce Kayıt İşlemini "
                                "Tamamlayınız."));

        // 36 weeks by dates; the measurements give their ages as they are typed.
        auto *sat = child<BlankableDateEdit>(&screen, QStringLiteral("DateTimePicker10"));
        // 36 × 7 = 252 days back gives exactly 36 weeks and 0 days by dates; the same 252 days are
        // checked later in the printed and reloaded S.A.T.
        sat->setDate(clinic.clock.today().addDays(-36 * 7));
        auto *week = child<QLineEdit>(&screen, QStringLiteral("sEdit54"));
        QCOMPARE(week->text(), QStringLiteral("36 Haftalık 0 Günlük "));
        // Object names paired with the millimetres typed into them, in the order BPD, HC, AC and
        // FL that the printed report lists.
        const std::pair<const char *, const char *> measured[] = {
            {"sEdit76", "90"}, {"sEdit75", "330"}, {"sEdit74", "330"}, {"sEdit68", "70"}};
        for (const auto &[name, millimetres] : measured) {
            auto *edit = child<QLineEdit>(&screen, QLatin1String(name));
            // Focus first, then real keystrokes, so the screen recomputes the ages from key events
            // as a doctor's typing would.
            edit->setFocus();
            typeText(edit, QLatin1String(millimetres));
        }
        // A BPD of 90 mm corresponds to 36 weeks and 3 days.
        QCOMPARE(child<QLabel>(&screen, QStringLiteral("usgBpdHaftasi"))->text(),
                 QStringLiteral("36+3 hafta"));
        QVERIFY(child<QLabel>(&screen, QStringLiteral("usgBilesikHafta"))
                    ->text()
                    .contains(QStringLiteral("Hesaplanan EFW ")));

        // "Hesapla" fills the empty weight, and asks before replacing the week text dated from
        // the S.A.T; declined, that stays.
        clinic.prompter.answer({false});
        button(&screen, "usgHesaplaButton")->click();
        auto *weight = child<QLineEdit>(&screen, QStringLiteral("sEdit73"));
        // The computed weight is checked within a range rather than as an exact value.
        QVERIFY(weight->text().toInt() > 2800 && weight->text().toInt() < 3200);
        QVERIFY2(clinic.prompter.lastText().startsWith(
                     QStringLiteral("Gebelik Haftası alanında \"36 Haftalık 0 Günlük\" yazılı.")),
                 qPrintable(clinic.prompter.lastText()));
        // Declining leaves the week text dated from the S.A.T unchanged.
        QCOMPARE(week->text(), QStringLiteral("36 Haftalık 0 Günlük "));
        QVERIFY(child<QLabel>(&screen, QStringLiteral("usgEfwPersentili"))
                    ->text()
                    .endsWith(QStringLiteral(" persentil")));
        // The growth chart holds one point for this examination.
        QCOMPARE(
            child<GrowthChartView>(&screen, QStringLiteral("usgBuyumeGrafigi"))->points().size(),
            1);
        child<QPlainTextEdit>(&screen, QStringLiteral("sMemo16"))
            ->setPlainText(QStringLiteral("Fetal organlar normal sınırlar içinde "
                                          "değerlendirilmiştir."));
        saveScreenshot(&screen, QStringLiteral("detayli-usg"));

        save->click();
        QCOMPARE(clinic.prompter.lastText(), QStringLiteral("Detaylı USG Başarıyla kaydedildi."));
        QCOMPARE(save->text(), QStringLiteral("Güncelle"));

        // A change not saved is not printed: the print reads the stored report.
        child<QLineEdit>(&screen, QStringLiteral("sEdit76"))->setText(QStringLiteral("91"));
        PreviewCapture printed;
        printed.takeNext(QStringLiteral("detayli-usg-raporu"));
        button(&screen, "sBitBtn16")->click();
        QVERIFY2(printed.text.contains(QStringLiteral("DETAYLI USG RAPORU")),
                 qPrintable(printed.text));
        QVERIFY2(printed.text.contains(QStringLiteral("BPD | 90 | HC | 330 | AC | 330 | FL | 70")),
                 qPrintable(printed.text));
        QVERIFY(printed.text.contains(QStringLiteral("Normal Bulgular | Fetal organlar normal")));
        // The S.A.T date printed is 252 days before today, in day.month.year form.
        QVERIFY(printed.text.contains(
            QStringLiteral("S.A.T | ") +
            clinic.clock.today().addDays(-252).toString(QStringLiteral("dd.MM.yyyy"))));
        QCOMPARE(printed.drawings, 1);

        // Another workstation stored the visit's report meanwhile: this save still updates
        // the one row.
        {
            // The second connection lives only inside this block, so it is closed before the
            // screen saves again.
            const std::unique_ptr<Database> other = clinic.openSecondConnection();
            DetailedUltrasoundRepository reports(*other);
            // The report saved by the screen above must exist, because the lookup result is
            // dereferenced without a check.
            DetailedUltrasound theirs = *reports.findByProtocol(m_visit.protocolNo);
            theirs.texts[QStringLiteral("AFI")] = QStringLiteral("Normal");
            QCOMPARE(reports.save(theirs), DetailedUltrasoundRepository::Saved::Updated);
        }
        // The screen's save must update the row the other connection just changed, not insert a
        // second one, and it now stores the unsaved 91.
        save->click();
        QCOMPARE(clinic.prompter.lastText(), QStringLiteral("Detaylı USG Başarıyla Güncellendi."));
        QCOMPARE(clinic.db().scalar(QStringLiteral("SELECT count(*) FROM DETAYLI_USG")).toInt(), 1);
        QCOMPARE(clinic.db().scalar(QStringLiteral("SELECT BPD FROM DETAYLI_USG")).toString(),
                 QStringLiteral("91"));

        // Cleared, the tab is empty; called again, the stored report is loaded.
        button(&screen, "temizleButton")->click();
        QCOMPARE(save->text(), QStringLiteral("Kaydet"));
        QVERIFY(child<QLineEdit>(&screen, QStringLiteral("sEdit76"))->text().isEmpty());
        QVERIFY(child<QPlainTextEdit>(&screen, QStringLiteral("sMemo16"))->toPlainText().isEmpty());
        call(screen);
        QCOMPARE(save->text(), QStringLiteral("Güncelle"));
        QCOMPARE(child<QLineEdit>(&screen, QStringLiteral("sEdit76"))->text(),
                 QStringLiteral("91"));
        QCOMPARE(weight->text().isEmpty(), false);
        QCOMPARE(week->text(), QStringLiteral("36 Haftalık 0 Günlük "));
        // The chosen date is compared as an optional, so a blank picker would fail the test
        // instead of matching.
        QCOMPARE(sat->chosenDate(), std::optional(clinic.clock.today().addDays(-252)));
        clinic.prompter.answer({true});
        screen.close();
    }

    // Two workstations pressing "Kaydet" for the same visit again and again, at the same time:
    // the visit keeps one epicrisis and one ultrasound report.
    void simultaneousSavesLeaveOneRowPerVisit()
    {
        // Each thread opens its own connection from this location, so no connection is shared
        // across threads.
        const DatabaseLocation location = m_clinic->db().location();
        // The time is read once, so both threads pass the same timestamp to every epicrisis save.
        const QDateTime now = m_clinic->clock.now();
        const auto workstation = [&location, &now](const QString &name) {
            Database db;
            db.open(location, false);
            Epicrisis epicrisis;
            epicrisis.PROTOKOL_NO = QStringLiteral("7000000001");
            DetailedUltrasound ultrasound;
            ultrasound.PROTOKOL_NO = epicrisis.PROTOKOL_NO;
            // Each thread makes 25 rounds, and every round changes the values so that each save is
            // a real write. Both threads use the same protocol, so racing inserts would leave two
            // or more rows.
            for (int i = 0; i < 25; ++i) {
                epicrisis.ONERILER = name + QString::number(i);
                ultrasound.texts[QStringLiteral("BPD")] = QString::number(i);
                EpicrisisRepository(db).save(epicrisis, now);
                DetailedUltrasoundRepository(db).save(ultrasound);
            }
        };
        std::thread first(workstation, QStringLiteral("A"));
        std::thread second(workstation, QStringLiteral("B"));
        first.join();
        second.join();
        // Checked only after both threads have joined: exactly one row per table.
        for (const char *table : {"EPIKRIZ", "DETAYLI_USG"})
            QCOMPARE(
                m_clinic->db()
                    .scalar(QStringLiteral("SELECT count(*) FROM %1").arg(QLatin1String(table)))
                    .toInt(),
                1);
    }

    // The measurement boxes take what a doctor types (a weight with a thousands dot), and
    // refuse a value plainly in the other unit, naming the unit, before anything is stored; a
    // weight refused places no computed weight in its stead.
    void measurementBoxesTakeWhatDoctorsType()
    {
        ClinicFixture &clinic = *m_clinic;
        TFormPOLIKLINIK screen(clinic.context());
        QVERIFY(shown(screen));
        call(screen);
        showUltrasoundTab(screen);
        // The dates give 30 weeks, so the typed measurements have an age to be compared with.
        child<BlankableDateEdit>(&screen, QStringLiteral("DateTimePicker10"))
            ->setDate(clinic.clock.today().addDays(-30 * 7));
        // Select-all before typing makes the typed text replace what the box held; the box is
        // returned so its focus can be checked later.
        const auto type = [&screen](const char *name, const QString &text) {
            auto *box = child<MeasurementEdit>(&screen, QLatin1String(name));
            box->setFocus();
            box->selectAll();
            typeText(box, text);
            return box;
        };
        // "26,2" reads as centimetres and is refused. "1,559" reads as kilograms, while the later
        // "1.559", with a dot, is taken as 1559 grams.
        MeasurementEdit *hc = type("sEdit75", QStringLiteral("26,2"));
        type("sEdit74", QStringLiteral("250"));
        type("sEdit68", QStringLiteral("55"));
        MeasurementEdit *weight = type("sEdit73", QStringLiteral("1,559"));
        auto *percentile = child<QLabel>(&screen, QStringLiteral("usgEfwPersentili"));
        // Both labels stay empty: the refused HC gives no week, and the refused weight gets no
        // percentile and no computed weight in its place.
        QVERIFY(child<QLabel>(&screen, QStringLiteral("usgHcHaftasi"))->text().isEmpty());
        QVERIFY2(percentile->text().isEmpty(), qPrintable(percentile->text()));

        const QString hcRefused =
            QStringLiteral("HC milimetre (mm) olarak yazılır; \"26,2\" cm görünüyor. 26,2 cm "
                           "ise 262 yazınız.");
        // "Hesapla" names the refused box too, rather than saying there is nothing to compute.
        button(&screen, "usgHesaplaButton")->click();
        QCOMPARE(clinic.prompter.lastText(), hcRefused);
        // A refusal moves focus to the offending box, both from "Hesapla" and from save.
        QCOMPARE(QApplication::focusWidget(), hc);
        QPushButton *save = button(&screen, "sButton6");
        save->click();
        QCOMPARE(clinic.prompter.lastText(), hcRefused);
        QCOMPARE(QApplication::focusWidget(), hc);
        // An HC of 262 mm gives 28 weeks and 3 days.
        type("sEdit75", QStringLiteral("262"));
        QCOMPARE(child<QLabel>(&screen, QStringLiteral("usgHcHaftasi"))->text(),
                 QStringLiteral("28+3 hafta"));
        // With HC accepted, the save now stops at the refused weight, and nothing has been stored
        // yet.
        save->click();
        QCOMPARE(clinic.prompter.lastText(),
                 QStringLiteral("EFW gram (g) olarak yazılır; \"1,559\" kg görünüyor. 1,559 kg "
                                "ise 1559 yazınız."));
        QCOMPARE(QApplication::focusWidget(), weight);
        QCOMPARE(clinic.db().scalar(QStringLiteral("SELECT count(*) FROM DETAYLI_USG")).toInt(), 0);

        // The dot is read as a thousands separator, giving 1559 g, which is the 50th percentile at
        // 30 weeks here.
        type("sEdit73", QStringLiteral("1.559"));
        QCOMPARE(percentile->text(), QStringLiteral("%50 persentil"));
        save->click();
        QCOMPARE(clinic.prompter.lastText(), QStringLiteral("Detaylı USG Başarıyla kaydedildi."));
        // The weight is stored as typed, with its dot, and SQL || joins it with HC into one string
        // for the comparison.
        QCOMPARE(clinic.db()
                     .scalar(QStringLiteral("SELECT EFW || ' ' || HC FROM DETAYLI_USG"))
                     .toString(),
                 QStringLiteral("1.559 262"));
        clinic.prompter.answer({true});
        screen.close();
    }

    // In the first trimester a CRL far from the age by dates advises re-dating.
    void crlFarFromTheDatesAdvisesRedating()
    {
        ClinicFixture &clinic = *m_clinic;
        TFormPOLIKLINIK screen(clinic.context());
        QVERIFY(shown(screen));
        call(screen);
        showUltrasoundTab(screen);
        // 88 days back is 12 weeks and 4 days by dates.
        child<BlankableDateEdit>(&screen, QStringLiteral("DateTimePicker10"))
            ->setDate(clinic.clock.today().addDays(-88));
        auto *advice = child<QLabel>(&screen, QStringLiteral("usgTarihlendirmeUyarisi"));
        auto *crl = child<QLineEdit>(&screen, QStringLiteral("sEdit63"));
        crl->setFocus();
        // A CRL of 50 mm gives 11+4, that is 81 days, 7 days from the 88 by dates, and no advice
        // is shown.
        typeText(crl, QStringLiteral("50"));
        QCOMPARE(child<QLabel>(&screen, QStringLiteral("usgCrlHaftasi"))->text(),
                 QStringLiteral("11+4 hafta"));
        QVERIFY(advice->text().isEmpty());
        crl->selectAll();
        // A CRL of 45 mm gives 11+1, that is 78 days, 10 days from the dates, and the advice
        // appears with that difference.
        typeText(crl, QStringLiteral("45"));
        QCOMPARE(child<QLabel>(&screen, QStringLiteral("usgCrlHaftasi"))->text(),
                 QStringLiteral("11+1 hafta"));
        QCOMPARE(advice->text(), QStringLiteral("CRL'ye göre gebelik yaşı S.A.T'ye göre olandan "
                                                "10 gün farklı:\nultrason ile yeniden "
                                                "tarihlendirme önerilir."));
        // Pending events are processed so the advice label is laid out before the screenshot is
        // taken.
        QCoreApplication::processEvents();
        saveScreenshot(&screen, QStringLiteral("detayli-usg-crl"));
        clinic.prompter.answer({true});
        screen.close();
    }
};

// QTEST_MAIN creates the application and runs the private slots in order. The moc include is
// needed because the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(TestEpicrisisUltrasound)
#include "tst_epicrisisultrasound.moc"
