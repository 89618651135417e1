/*
 * Drives one visit through the real screens, which all share the fixture's database and message
 * prompter. The registration form saves a patient and opens the admission form as a separate
 * top-level window. After the admission is saved, the polyclinic screen lists the visit and a
 * double-click selects it. The diagnosis search window disables the polyclinic screen while it is
 * open and adds two diagnoses. Saving empties the waiting list, and the whole-day list reopens the
 * finished visit in update mode. Each prompter.answer call comes before the step that asks, so the
 * reply is already waiting.
 */
#include "ClinicFixture.h"
#include "GuiTesting.h"
#include "Screenshots.h"
#include "TypeText.h"
#include "screens/clinical/TFormICDTESHIS.h"
#include "screens/patients/TFormHASTAKABUL.h"
#include "screens/patients/TFormHASTAKAYIT.h"
#include "screens/polyclinic/TFormPOLIKLINIK.h"
#include "ui/BlankableDateEdit.h"
#include "ui/PhoneEdit.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QToolButton>

// The road of one visit, through the real screens: register, admit, call, diagnose, save,
// and call the completed visit again for correction.
using GuiTesting::child;
using GuiTesting::doubleClickRow;
using GuiTesting::topLevel;

class TestVisitRoad : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QApplication::setAttribute(Qt::AA_DontUseNativeDialogs); }

    void oneVisit()
    {
        ClinicFixture clinic;
        {
            // The registration form lives only in this block and is destroyed at its end, before
            // the polyclinic screen is built.
            TFormHASTAKAYIT registry(clinic.context());
            registry.show();
            QVERIFY(QTest::qWaitForWindowExposed(&registry));
            typeText(child<QLineEdit>(&registry, QStringLiteral("sEdit3")),
                     QStringLiteral("12345678901"));
            typeText(child<QLineEdit>(&registry, QStringLiteral("sEdit1")), QStringLiteral("ayşe"));
            typeText(child<QLineEdit>(&registry, QStringLiteral("sEdit2")),
                     QStringLiteral("yılmaz"));
            auto *phone = child<PhoneEdit>(&registry, QStringLiteral("sEdit9"));
            phone->setFocus();
            typeText(phone, QStringLiteral("0532 123 45 67"));
            auto *birth = child<BlankableDateEdit>(&registry, QStringLiteral("sDateEdit1"));
            // The birth date gets no typed text, only a click 10 pixels in from the left edge at
            // half the widget's height.
            QTest::mouseClick(birth, Qt::LeftButton, {}, QPoint(10, birth->height() / 2));
            child<QPushButton>(&registry, QStringLiteral("sBitBtn1"))->click();
            // Success is read from the prompter's last message rather than from any dialog on
            // screen.
            QCOMPARE(clinic.prompter.lastText(),
                     QStringLiteral("Hasta Başarılı bir şekilde kayıt edildi."));

            child<QPushButton>(&registry, QStringLiteral("sBitBtn7"))->click();
            auto *admission = topLevel<TFormHASTAKABUL>();
            QVERIFY(admission);
            child<QComboBox>(admission, QStringLiteral("sComboBox1"))->setCurrentIndex(0);
            child<QComboBox>(admission, QStringLiteral("sComboBox2"))->setCurrentIndex(0);
            child<QPushButton>(admission, QStringLiteral("kaydetButton"))->click();
            QCOMPARE(clinic.prompter.lastText(), QStringLiteral("Hasta Kabulu Başarıyla Alındı."));
            clinic.prompter.answer({true});
            registry.close();
        }

        TFormPOLIKLINIK screen(clinic.context());
        screen.resize(1366, 768);
        screen.show();
        QVERIFY(QTest::qWaitForWindowExposed(&screen));
        auto *worklist = child<QTableView>(&screen, QStringLiteral("DBGrid6"));
        // The admission saved above must be the only row in the waiting list.
        QCOMPARE(worklist->model()->rowCount(), 1);
        // Double-clicking column 3 of row 0 selects the patient. The save button then reads
        // "Kaydet" for a new examination, against "Güncelle" when the visit is reopened later.
        doubleClickRow(worklist, 0, 3);
        QVERIFY(screen.state().HastaSecildi);
        QCOMPARE(child<QPushButton>(&screen, QStringLiteral("kaydetButton"))->text(),
                 QStringLiteral("Kaydet"));

        child<QToolButton>(&screen, QStringLiteral("sSpeedButton3"))->click();
        auto *search = topLevel<TFormICDTESHIS>();
        QVERIFY(search);
        // The polyclinic screen stays disabled while the search window is open; QTRY_VERIFY below
        // polls until closing that window enables it again.
        QVERIFY(!screen.isEnabled());
        auto *catalogue = child<QTableView>(search, QStringLiteral("DBGrid1"));
        auto *byName = child<QLineEdit>(search, QStringLiteral("sEdit1"));
        byName->setFocus();
        // The name filter must narrow the catalogue to one row before the double-click adds it.
        // The code filter then picks a second diagnosis the same way, which gives the two rows
        // checked in DBGrid1.
        typeText(byName, QStringLiteral("gebelik doğrulanmış"));
        QCOMPARE(catalogue->model()->rowCount(), 1);
        doubleClickRow(catalogue, 0);
        auto *byCode = child<QLineEdit>(search, QStringLiteral("sEdit2"));
        byCode->setFocus();
        typeText(byCode, QStringLiteral("n76.0"));
        doubleClickRow(catalogue, 0);
        saveScreenshot(search, QStringLiteral("teshis-arama"));
        search->close();
        QTRY_VERIFY(screen.isEnabled());
        QCOMPARE(child<QTableView>(&screen, QStringLiteral("DBGrid1"))->model()->rowCount(), 2);

        // The save asks a question, answered yes in advance. Afterwards no patient is selected and
        // the visit has left the waiting list.
        clinic.prompter.answer({true});
        child<QPushButton>(&screen, QStringLiteral("kaydetButton"))->click();
        QVERIFY(!screen.state().HastaSecildi);
        QCOMPARE(worklist->model()->rowCount(), 0); // nobody waits any more

        // tumButton switches to the whole day's list. There the finished visit shows "Bitti" in
        // column 1, with the same background the ClinicColours tests expect for a finished row.
        child<QPushButton>(&screen, QStringLiteral("tumButton"))->click();
        QCOMPARE(worklist->model()->rowCount(), 1);
        const QModelIndex status = worklist->model()->index(0, 1);
        QCOMPARE(status.data().toString(), QStringLiteral("Bitti"));
        QCOMPARE(status.data(Qt::BackgroundRole).value<QColor>().name(), QStringLiteral("#00a5ff"));

        // Reopened, the finished visit brings its two saved diagnoses back into DBGrid1, with one
        // row in DBGrid4.
        doubleClickRow(worklist, 0, 3);
        QCOMPARE(child<QPushButton>(&screen, QStringLiteral("kaydetButton"))->text(),
                 QStringLiteral("Güncelle"));
        QCOMPARE(child<QTableView>(&screen, QStringLiteral("DBGrid4"))->model()->rowCount(), 1);
        QCOMPARE(child<QTableView>(&screen, QStringLiteral("DBGrid1"))->model()->rowCount(), 2);
        saveScreenshot(&screen, QStringLiteral("poliklinik-guncelle"));
        clinic.prompter.answer({true});
        screen.close();
    }
};

QTEST_MAIN(TestVisitRoad)
#include "tst_visitroad.moc"
