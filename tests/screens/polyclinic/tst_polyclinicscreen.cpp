#include "ClinicFixture.h"
#include "ClinicRecords.h"
#include "GuiTesting.h"
#include "Screenshots.h"
#include "screens/polyclinic/TFormPOLIKLINIK.h"
#include "ui/BadgeButton.h"
#include "ui/BlankableDateEdit.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>

using GuiTesting::child;
using GuiTesting::doubleClickRow;
using GuiTesting::topLevel;

class TestPolyclinicScreen : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QApplication::setAttribute(Qt::AA_DontUseNativeDialogs); }

    void callingFromTheWorklist()
    {
        ClinicFixture clinic;
        Patient patient;
        patient.Adi = QStringLiteral("AYŞE");
        patient.Soyadi = QStringLiteral("YILMAZ");
        patient.TCNo = QStringLiteral("12345678901");
        patient.DogumTarihi = clinic.clock.today().addDays(-10000);
        patient.GebelikTarihi = clinic.clock.today().addDays(-100);
        patient.HASTA_G = QStringLiteral("3");
        patient.MedeniHali = QStringLiteral("Evli");
        const qint64 no = PatientRepository(clinic.db()).insert(patient);
        ClinicRecords::AdmissionSpec visit;
        visit.patientNo = no;
        visit.name = QStringLiteral("AYŞE YILMAZ");
        visit.tc = patient.TCNo;
        visit.day = clinic.clock.today();
        visit.protocolNo = QStringLiteral("7000000001");
        visit.complaint = QStringLiteral("Kasık ağrısı");
        ClinicRecords::admission(clinic.db(), visit);
        visit.name = QStringLiteral("ZEYNEP KAYA");
        visit.protocolNo = QStringLiteral("7000000002");
        visit.status = Admission::Done;
        visit.queue = 2;
        ClinicRecords::admission(clinic.db(), visit);

        TFormPOLIKLINIK screen(clinic.context());
        screen.resize(1366, 768);
        screen.show();
        QVERIFY(QTest::qWaitForWindowExposed(&screen));
        auto *worklist = child<QTableView>(&screen, QStringLiteral("DBGrid6"));
        QCOMPARE(worklist->model()->rowCount(), 1); // opens on the waiting patients
        QCOMPARE(child<QLabel>(&screen, QStringLiteral("satirSayisi"))->text(),
                 QStringLiteral("1"));
        // The badge follows the background poll.
        clinic.context().startPolling();
        QTRY_COMPARE(child<BadgeButton>(&screen, QStringLiteral("bekleyenButton"))->badgeText(),
                     QStringLiteral("1"));
        child<QPushButton>(&screen, QStringLiteral("tumButton"))->click();
        QCOMPARE(worklist->model()->rowCount(), 2);
        child<QAbstractButton>(&screen, QStringLiteral("bekleyenButton"))->click();

        doubleClickRow(worklist, 0, 3);
        QVERIFY(screen.state().HastaSecildi);
        QCOMPARE(child<QLabel>(&screen, QStringLiteral("protokolNo"))->text(),
                 QStringLiteral("7000000001"));
        QCOMPARE(child<QLabel>(&screen, QStringLiteral("adiSoyadi"))->text(),
                 QStringLiteral("AYŞE YILMAZ"));
        QCOMPARE(child<QLabel>(&screen, QStringLiteral("yas"))->text(),
                 QStringLiteral("27 Yıl 4 Ay "));
        QWidget *pregnancy = child<QWidget>(&screen, QStringLiteral("gebelikOrtak"));
        QWidget *gynaecology = child<QWidget>(&screen, QStringLiteral("jinekolojiOrtak"));
        QCOMPARE(child<QLineEdit>(pregnancy, QStringLiteral("g"))->text(), QStringLiteral("3"));
        QCOMPARE(child<QLineEdit>(gynaecology, QStringLiteral("g"))->text(), QStringLiteral("3"));
        QCOMPARE(child<QPlainTextEdit>(pregnancy, QStringLiteral("sMemo1"))->toPlainText(),
                 QStringLiteral("Kasık ağrısı"));
        QCOMPARE(child<QLineEdit>(pregnancy, QStringLiteral("haftaMetni"))->text(),
                 QStringLiteral("14 Haftalık 2 Günlük "));
        QVERIFY(!child<BlankableDateEdit>(pregnancy, QStringLiteral("sat"))->isBlank());
        QCOMPARE(child<QPlainTextEdit>(&screen, QStringLiteral("Memo8"))->toPlainText(),
                 QStringLiteral("Kasık ağrısı"));

        // Typing into the gynaecology copy reaches the pregnancy copy.
        auto *gynaecologyG = child<QLineEdit>(gynaecology, QStringLiteral("g"));
        gynaecologyG->setFocus();
        gynaecologyG->selectAll();
        QTest::keyClicks(gynaecologyG, "4");
        QCOMPARE(child<QLineEdit>(pregnancy, QStringLiteral("g"))->text(), QStringLiteral("4"));
        saveScreenshot(&screen, QStringLiteral("poliklinik"));

        clinic.prompter.answer({true});
        screen.close();
        QCOMPARE(clinic.prompter.lastText(),
                 QStringLiteral("Devam eden işleminiz Mevcut, Kapatmak İstediğinizden Emin "
                                "misiniz ?"));
    }
};

QTEST_MAIN(TestPolyclinicScreen)
#include "tst_polyclinicscreen.moc"
