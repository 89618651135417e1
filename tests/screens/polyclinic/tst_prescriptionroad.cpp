/*
 * Follows one prescription from call to deletion in a single slot, where each step relies on the
 * state the previous one left. The fixture seeds a settings row and a waiting visit. The
 * polyclinic screen calls the patient, and a diagnosis attached through DiagnosisRepository
 * unlocks the "+" button. TFormReceteOlustur and TFormilacListesi are then found as top-level
 * windows and driven by their named children. Results are checked through prompter texts, grid
 * models, direct database counts and the text that PreviewCapture takes from the print preview.
 */
#include "ClinicFixture.h"
#include "ClinicRecords.h"
#include "GuiTesting.h"
#include "PreviewCapture.h"
#include "Screenshots.h"
#include "TypeText.h"
#include "db/DiagnosisRepository.h"
#include "screens/clinical/TFormReceteOlustur.h"
#include "screens/clinical/TFormilacListesi.h"
#include "screens/polyclinic/TFormPOLIKLINIK.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTableView>
#include <QTest>
#include <QToolButton>

// A prescription through the real screens: the doctor calls a patient with a diagnosis, opens
// "+", picks two drugs from the catalogue with a dose from the pick list and a usage of her
// own, saves, changes it, prints it again and deletes it.
using GuiTesting::child;
using GuiTesting::doubleClickRow;
using GuiTesting::topLevel;

class TestPrescriptionRoad : public QObject
{
    Q_OBJECT

    static QTableView *linesOf(TFormReceteOlustur *screen)
    {
        // The lines grid is fetched again from each prescription window, because the window is
        // reopened several times.
        return child<QTableView>(screen, QStringLiteral("DBGrid1"));
    }

private slots:
    void initTestCase() { QApplication::setAttribute(Qt::AA_DontUseNativeDialogs); }

    void prescribeChangeReprintDelete()
    {
        ClinicFixture clinic;
        // The settings table gets a row with AYAR_NO 1, so the screens and prints have settings to
        // read.
        clinic.db().exec(QStringLiteral(
            "INSERT INTO Ayarlar (AYAR_NO, UNVAN, DOKTOR_ADI, MESLEK_ADI, ADRES, TELEFON, "
            "WEBSITE) VALUES (1, 'Op. Dr.', 'Deniz Kaya', 'Kadın Hastalıkları ve Doğum Uzmanı', "
            "'Atatürk Cad. 5 Kadıköy', '0216 555 00 00', 'www.klinik.example')"));
        const ClinicRecords::AdmissionRow visit =
            ClinicRecords::waitingVisit(clinic.db(), clinic.clock.today());

        TFormPOLIKLINIK screen(clinic.context());
        screen.resize(1366, 768);
        screen.show();
        QVERIFY(QTest::qWaitForWindowExposed(&screen));
        doubleClickRow(child<QTableView>(&screen, QStringLiteral("DBGrid6")), 0, 3);
        QVERIFY(screen.state().HastaSecildi);
        auto *add = child<QToolButton>(&screen, QStringLiteral("sSpeedButton1"));

        // Without a diagnosis there is no prescription.
        add->click();
        QCOMPARE(clinic.prompter.lastText(),
                 QStringLiteral("Lütfen ICD-10 TANI TEŞHİS Ekleyiniz.."));
        QVERIFY(!topLevel<TFormReceteOlustur>());
        DraftDiagnosis diagnosis;
        diagnosis.ICD_kodu = QStringLiteral("O21.0");
        diagnosis.ICD_aciklama = QStringLiteral("Hafif hiperemezis gravidarum");
        diagnosis.Hasta_No = visit.patientNo;
        diagnosis.PROTOKOL_NO = visit.protocolNo;
        // The diagnosis is attached straight through the repository under the context's
        // workstation id, bypassing the diagnosis screen.
        DiagnosisRepository(clinic.db(), clinic.context().workstationId).attach(diagnosis);

        add->click();
        auto *prescription = topLevel<TFormReceteOlustur>();
        QVERIFY(prescription);
        // While the prescription window is open, the polyclinic screen stays disabled.
        QVERIFY(!screen.isEnabled());
        QCOMPARE(child<QLabel>(prescription, QStringLiteral("tcNo"))->text(), visit.tc);
        QCOMPARE(child<QLabel>(prescription, QStringLiteral("protokolNo"))->text(),
                 visit.protocolNo);
        // The diagnosis is shown as its code, a space, then its description.
        QCOMPARE(child<QPlainTextEdit>(prescription, QStringLiteral("Memo2"))->toPlainText(),
                 QStringLiteral("O21.0 Hafif hiperemezis gravidarum"));

        child<QPushButton>(prescription, QStringLiteral("ilacEkleButton"))->click();
        auto *catalogue = topLevel<TFormilacListesi>();
        QVERIFY(catalogue);
        QVERIFY(!prescription->isEnabled());
        auto *drugs = child<QTableView>(catalogue, QStringLiteral("DBGrid1"));
        auto *byName = child<QLineEdit>(catalogue, QStringLiteral("sEdit1"));
        byName->setFocus();
        // Typing in the name box filters the catalogue. The first row must be the 5 mg tablet.
        typeText(byName, QStringLiteral("folik asit 5"));
        QCOMPARE(drugs->model()->index(0, 0).data().toString(),
                 QStringLiteral("Folik Asit 5 mg Tablet"));
        // Each double-click adds the row under it to the prescription, giving two lines after the
        // second pick.
        doubleClickRow(drugs, 0, 0);
        auto *byIngredient = child<QLineEdit>(catalogue, QStringLiteral("sEdit2"));
        byIngredient->setFocus();
        typeText(byIngredient, QStringLiteral("METOKLOPRAMİD"));
        QVERIFY(drugs->model()->rowCount() > 0);
        doubleClickRow(drugs, 0, 0);
        saveScreenshot(catalogue, QStringLiteral("ilac-listesi"));
        child<QPushButton>(catalogue, QStringLiteral("sBitBtn2"))->click();
        // The catalogue closes on sBitBtn2, and QTRY waits until the prescription window is
        // enabled again.
        QTRY_VERIFY(prescription->isEnabled());

        QTableView *lines = linesOf(prescription);
        QAbstractItemModel *model = lines->model();
        QCOMPARE(model->rowCount(), 2);
        // The dose from its pick list, the usage typed as the doctor words it.
        lines->setFocus();
        // Making the cell current lets its index widget, the dose combo box, be looked up and
        // driven.
        lines->setCurrentIndex(model->index(0, 1));
        auto *dose = qobject_cast<QComboBox *>(lines->indexWidget(model->index(0, 1)));
        QVERIFY(dose);
        QCOMPARE(dose->objectName(), QStringLiteral("ComboBox2"));
        const int twice = dose->findText(QStringLiteral("2x1"));
        QVERIFY(twice > 0);
        dose->setCurrentIndex(twice);
        // setCurrentIndex alone does not emit activated, so the signal is sent by hand to write
        // the pick into the model.
        emit dose->activated(twice);
        QCOMPARE(model->index(0, 1).data().toString(), QStringLiteral("2x1"));
        lines->setCurrentIndex(model->index(1, 2));
        auto *usage = qobject_cast<QComboBox *>(lines->indexWidget(model->index(1, 2)));
        QVERIFY(usage);
        QCOMPARE(usage->objectName(), QStringLiteral("ComboBox1"));
        QVERIFY(usage->findText(QStringLiteral("Tok karnına")) > 0);
        usage->lineEdit()->selectAll();
        typeText(usage->lineEdit(), QStringLiteral("Bulantıda yarım saat önce"));
        // Moving to another cell commits the text typed into the usage editor to the model, which
        // is then checked.
        lines->setCurrentIndex(model->index(1, 0));
        QCOMPARE(model->index(1, 2).data().toString(), QStringLiteral("Bulantıda yarım saat önce"));
        child<QPlainTextEdit>(prescription, QStringLiteral("Memo3"))
            ->setPlainText(QStringLiteral("Hiperemezis"));
        saveScreenshot(prescription, QStringLiteral("recete-olustur"));

        // The print before saving, in the purple layout without diagnoses.
        child<QCheckBox>(prescription, QStringLiteral("MORRECETE"))->setChecked(true);
        // With both boxes checked, the print must use the purple layout and leave out the
        // diagnosis code.
        child<QCheckBox>(prescription, QStringLiteral("ICDOLMASIN"))->setChecked(true);
        PreviewCapture printed;
        printed.takeNext(QStringLiteral("mor-recete"));
        child<QPushButton>(prescription, QStringLiteral("yazdirButton"))->click();
        QCOMPARE(printed.pages, 1);
        QVERIFY2(printed.text.contains(QStringLiteral("MOR REÇETE")), qPrintable(printed.text));
        QVERIFY(printed.text.contains(QStringLiteral("2x1")));
        QVERIFY(!printed.text.contains(QStringLiteral("O21.0")));

        // Saving must report success and re-enable the polyclinic screen, whose prescription list
        // then shows the one saved prescription.
        child<QPushButton>(prescription, QStringLiteral("kaydetButton"))->click();
        QCOMPARE(clinic.prompter.lastText(),
                 QStringLiteral("Reçete Başarıyla Sisteme Kaydedildi."));
        QTRY_VERIFY(screen.isEnabled());
        auto *list = child<QTableView>(&screen, QStringLiteral("DBGrid2"));
        QCOMPARE(list->model()->rowCount(), 1);
        QCOMPARE(list->model()->index(0, 1).data().toString(), QStringLiteral("Hiperemezis"));
        QCOMPARE(list->model()->index(0, 4).data().toString(), QStringLiteral("1000000001"));

        // Opened again: one drug taken away.
        doubleClickRow(list, 0, 0);
        prescription = topLevel<TFormReceteOlustur>();
        QVERIFY(prescription);
        // Reopened from the list, the save button reads "Güncelle", and the stored lines come back
        // with the typed usage.
        QCOMPARE(child<QPushButton>(prescription, QStringLiteral("kaydetButton"))->text(),
                 QStringLiteral("Güncelle"));
        lines = linesOf(prescription);
        QCOMPARE(lines->model()->rowCount(), 2);
        QCOMPARE(lines->model()->index(1, 2).data().toString(),
                 QStringLiteral("Bulantıda yarım saat önce"));
        lines->setCurrentIndex(lines->model()->index(0, 0));
        child<QPushButton>(prescription, QStringLiteral("ilacSilButton"))->click();
        QCOMPARE(lines->model()->rowCount(), 1);
        child<QPushButton>(prescription, QStringLiteral("kaydetButton"))->click();
        QCOMPARE(clinic.prompter.lastText(), QStringLiteral("Reçete Başarıyla Güncellendi."));
        QTRY_VERIFY(screen.isEnabled());
        // The update rewrites the existing prescription. The table still holds one row.
        QCOMPARE(clinic.db().scalar(QStringLiteral("SELECT count(*) FROM Receteler")).toInt(), 1);

        // Printed again from the list, with the stored diagnoses.
        list->setCurrentIndex(list->model()->index(0, 0));
        PreviewCapture reprinted;
        reprinted.takeNext(QStringLiteral("recete-yeniden"));
        child<QAction>(list, QStringLiteral("R3"))->trigger();
        QVERIFY2(reprinted.text.contains(QStringLiteral("O21.0 | Hafif hiperemezis gravidarum")),
                 qPrintable(reprinted.text));
        QVERIFY(reprinted.text.contains(QStringLiteral("1 -  | Metoklopramid")));

        // R1 asks first, so the Yes is queued. Afterwards both the list and the table must be
        // empty.
        clinic.prompter.answer({true});
        child<QAction>(list, QStringLiteral("R1"))->trigger();
        QCOMPARE(list->model()->rowCount(), 0);
        QCOMPARE(clinic.db().scalar(QStringLiteral("SELECT count(*) FROM Receteler")).toInt(), 0);

        // Closing asks; the lines composed are dropped only on Yes.
        add->click();
        prescription = topLevel<TFormReceteOlustur>();
        QVERIFY(prescription);
        // A new prescription opens with no lines, so nothing is carried over from the deleted one.
        QCOMPARE(linesOf(prescription)->model()->rowCount(), 0);
        clinic.prompter.answer({false});
        child<QPushButton>(prescription, QStringLiteral("kapatButton"))->click();
        QCOMPARE(clinic.prompter.lastText(),
                 QStringLiteral("Reçete Ekranını Kapatmak İstediğinizden Emin misiniz. "
                                "İşlemleriniz kaybolacaktır ?"));
        // Answering No leaves the window open.
        QVERIFY(prescription->isVisible());
        clinic.prompter.answer({true});
        child<QPushButton>(prescription, QStringLiteral("kapatButton"))->click();
        QTRY_VERIFY(screen.isEnabled());
        // Every queued answer must have been used by a question.
        QCOMPARE(clinic.prompter.unansweredQuestions(), 0);

        // The final close of the polyclinic screen also asks, so one more Yes is queued.
        clinic.prompter.answer({true});
        screen.close();
    }
};

// QTEST_MAIN runs the slot in an application, and the moc include serves the Q_OBJECT class
// declared in this file.
QTEST_MAIN(TestPrescriptionRoad)
#include "tst_prescriptionroad.moc"
