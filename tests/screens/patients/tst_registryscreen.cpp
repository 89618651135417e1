/*
 * Drives the registration screen and both admission dialogs as a user would. Each test runs
 * against its own ClinicFixture, whose prompter records every message and answers questions. The
 * first test registers a patient, checks how input is shaped and the birth-date rule, finds the
 * record again through the list tab, and admits it through the admission dialog, checking the
 * Randevu row written. The second test admits a stored patient by double-clicking the polyclinic
 * grid, first without a service to see the refusal. Widgets are found by object name, so renaming
 * one on a screen breaks these tests.
 */
#include "ClinicFixture.h"
#include "ClinicRecords.h"
#include "GuiTesting.h"
#include "Screenshots.h"
#include "TypeText.h"
#include "db/PatientRepository.h"
#include "screens/patients/TFormHASTAKABUL.h"
#include "screens/patients/TFormHASTAKAYIT.h"
#include "screens/patients/TFormPOLIKLINIK_HASTAKABUL.h"
#include "ui/BlankableDateEdit.h"
#include "ui/PhoneEdit.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTableView>
#include <QTest>

using GuiTesting::child;
using GuiTesting::doubleClickRow;
using GuiTesting::topLevel;

class TestRegistryScreen : public QObject
{
    Q_OBJECT

private slots:
    // Set once for the whole run, so any dialog a screen opens is a Qt widget.
    void initTestCase() { QApplication::setAttribute(Qt::AA_DontUseNativeDialogs); }

    void registerFindCorrectAndAdmit()
    {
        // Each test owns its fixture, which is released when the function returns.
        ClinicFixture clinic;
        TFormHASTAKAYIT screen(clinic.context());
        // A fixed size keeps the saved screenshots comparable from run to run.
        screen.resize(1366, 768);
        screen.show();
        QVERIFY(QTest::qWaitForWindowExposed(&screen));
        auto *save = child<QPushButton>(&screen, QStringLiteral("sBitBtn1"));
        auto *admit = child<QPushButton>(&screen, QStringLiteral("sBitBtn7"));
        QCOMPARE(save->text(), QStringLiteral("KAYDET"));
        // Admission stays disabled until a patient has been saved or loaded.
        QVERIFY(!admit->isEnabled());
        QCOMPARE(child<QLineEdit>(&screen, QStringLiteral("EdtbelgeNo"))->text(),
                 QStringLiteral("1000000001"));

        auto *tc = child<QLineEdit>(&screen, QStringLiteral("sEdit3"));
        tc->setFocus();
        // Thirteen digits are typed but only eleven are kept, since the field holds at most eleven
        // characters.
        typeText(tc, QStringLiteral("1234567890123"));
        QCOMPARE(tc->text(), QStringLiteral("12345678901"));
        // Return moves focus to the name field because no patient has this number.
        QTest::keyClick(tc, Qt::Key_Return); // unknown number: on to the name
        QCOMPARE(QApplication::focusWidget(), child<QLineEdit>(&screen, QStringLiteral("sEdit1")));
        typeText(child<QLineEdit>(&screen, QStringLiteral("sEdit1")), QStringLiteral("ayşe"));
        // The name fields turn Turkish text to upper case: typed "ayşe" is shown as "AYŞE".
        QCOMPARE(child<QLineEdit>(&screen, QStringLiteral("sEdit1"))->text(),
                 QStringLiteral("AYŞE"));
        typeText(child<QLineEdit>(&screen, QStringLiteral("sEdit2")), QStringLiteral("yılmaz"));
        typeText(child<QPlainTextEdit>(&screen, QStringLiteral("sMemo4")),
                 QStringLiteral("annede diyabet"));
        // The memo keeps the text exactly as typed, lower case included.
        QCOMPARE(child<QPlainTextEdit>(&screen, QStringLiteral("sMemo4"))->toPlainText(),
                 QStringLiteral("annede diyabet"));
        auto *phone = child<PhoneEdit>(&screen, QStringLiteral("sEdit9"));
        phone->setFocus();
        // As people write numbers; the stored form follows.
        typeText(phone, QStringLiteral("0532 123 45 67"));
        // While editing, the number keeps the spaces typed; after a reload only the digits come
        // back, as checked further down.
        QCOMPARE(phone->phoneText(), QStringLiteral("0532 123 45 67"));

        // A birth date never touched is refused.
        save->click();
        QCOMPARE(clinic.prompter.lastText(), QStringLiteral("Hasta Doğum Tarihi Boş olamaz."));
        auto *birth = child<BlankableDateEdit>(&screen, QStringLiteral("sDateEdit1"));
        QVERIFY(birth->isBlank());
        // Clicking near the left edge of the blank date fills it with a date, which is all the
        // save needs.
        QTest::mouseClick(birth, Qt::LeftButton, {}, QPoint(10, birth->height() / 2));
        QVERIFY(!birth->isBlank());
        save->click();
        QCOMPARE(clinic.prompter.lastText(),
                 QStringLiteral("Hasta Başarılı bir şekilde kayıt edildi."));
        // After a successful save the button switches to update and admission becomes available.
        QCOMPARE(save->text(), QStringLiteral("GÜNCELLE"));
        QVERIFY(admit->isEnabled());
        saveScreenshot(&screen, QStringLiteral("hasta-kayit"));

        // Found again in the list by a lower-case Turkish search, and loaded by a double click.
        auto *tabs = child<QTabWidget>(&screen, QStringLiteral("sPageControl1"));
        // Index 1 is the list tab, where the name search and grid live.
        tabs->setCurrentIndex(1);
        auto *nameSearch = child<QLineEdit>(&screen, QStringLiteral("sEdit12"));
        nameSearch->setFocus();
        typeText(nameSearch, QStringLiteral("ayş"));
        auto *grid = child<QTableView>(&screen, QStringLiteral("DBGrid1"));
        // The lower-case partial search finds the upper-case stored name.
        QCOMPARE(grid->model()->rowCount(), 1);
        saveScreenshot(&screen, QStringLiteral("hasta-listesi"));
        // Clearing the form first means the double click below must really load the record, not
        // just leave it on screen.
        child<QPushButton>(&screen, QStringLiteral("yeniButton"))->click();
        QCOMPARE(save->text(), QStringLiteral("KAYDET"));
        // A double click on a list row loads that patient and returns to the first tab.
        doubleClickRow(grid, 0);
        QCOMPARE(tabs->currentIndex(), 0);
        QCOMPARE(child<QLineEdit>(&screen, QStringLiteral("sEdit2"))->text(),
                 QStringLiteral("YILMAZ"));
        QCOMPARE(save->text(), QStringLiteral("GÜNCELLE"));
        // The reloaded number has its spaces removed.
        QCOMPARE(phone->phoneText(), QStringLiteral("05321234567"));

        // The admission dialog gets the loaded patient.
        admit->click();
        // The registration screen disables itself while the admission dialog is open.
        QVERIFY(!screen.isEnabled());
        auto *dialog = qobject_cast<TFormHASTAKABUL *>(QApplication::topLevelWidgets().last());
        // Every top-level widget is searched, and the last admission dialog found is kept, so no
        // particular window order is assumed.
        for (QWidget *top : QApplication::topLevelWidgets())
            if (auto *candidate = qobject_cast<TFormHASTAKABUL *>(top))
                dialog = candidate;
        QVERIFY(dialog);
        QCOMPARE(child<QLabel>(dialog, QStringLiteral("Label4"))->text(),
                 QStringLiteral("AYŞE YILMAZ"));
        auto *service = child<QComboBox>(dialog, QStringLiteral("sComboBox1"));
        // Two services are offered; the first one is picked.
        QCOMPARE(service->count(), 2);
        service->setCurrentIndex(0);
        saveScreenshot(dialog, QStringLiteral("hasta-kabul"));
        child<QPushButton>(dialog, QStringLiteral("kaydetButton"))->click();
        QCOMPARE(clinic.prompter.lastText(), QStringLiteral("Hasta Kabulu Başarıyla Alındı."));
        // Waits, because the screen is enabled again only after the dialog has gone.
        QTRY_VERIFY(screen.isEnabled());
        // The admission writes the patient's full name to Randevu.
        QCOMPARE(clinic.db().scalar("SELECT AdiSoyadi FROM Randevu").toString(),
                 QStringLiteral("AYŞE YILMAZ"));

        // Answers yes to the question asked while the screen closes.
        clinic.prompter.answer({true});
        screen.close();
        QVERIFY(!screen.isVisible());
    }

    void polyclinicDialogAdmitsByDoubleClick()
    {
        ClinicFixture clinic;
        // The patient is stored with a null birth date.
        Patient patient = ClinicRecords::registered(QStringLiteral("ZEYNEP"),
                                                    QStringLiteral("11111111111"), QDate());
        patient.Soyadi = QStringLiteral("KAYA");
        ClinicRecords::patient(clinic.db(), patient);
        TFormPOLIKLINIK_HASTAKABUL dialog(clinic.context());
        // Counts the admitted signal, which fires only when an admission succeeds.
        QSignalSpy admitted(&dialog, &TFormPOLIKLINIK_HASTAKABUL::admitted);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        auto *grid = child<QTableView>(&dialog, QStringLiteral("DBGrid1"));
        // A double click with no service chosen is refused with a message.
        doubleClickRow(grid, 0);
        QCOMPARE(clinic.prompter.lastText(),
                 QStringLiteral("MUAYENE İŞLEM ADI BOŞ OLAMAZ. LÜTFEN SEÇİP TEKRAR DENEYİNİZ."));
        // Index 1 is the service whose admission stores "Kontrol" as the Randevu result.
        child<QComboBox>(&dialog, QStringLiteral("sComboBox1"))->setCurrentIndex(1);
        saveScreenshot(&dialog, QStringLiteral("poliklinik-kabul"));
        doubleClickRow(grid, 0);
        // Only the second double click admitted the patient; the refused one emitted nothing.
        QCOMPARE(admitted.count(), 1);
        QCOMPARE(clinic.db().scalar("SELECT Sonuc FROM Randevu").toString(),
                 QStringLiteral("Kontrol"));
    }
};

QTEST_MAIN(TestRegistryScreen)
#include "tst_registryscreen.moc"
