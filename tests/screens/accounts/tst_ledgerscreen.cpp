/*
 * Drives the ledger screen TFormODEMECIZELGESI as a user would, by finding named child widgets and
 * the top-level dialogs it opens: TFormISLEMGIR for a charge, TFormODEMEYAP for a payment,
 * TFormIPTAL for a cancellation, and PatientPicker. There are two copies of the screen: one bound
 * to a patient, opened from the registry TFormHASTAKAYIT, and an unbound one from the main menu.
 * The unbound copy's window and dialogs carry a "2" after their object names, and it lists every
 * patient's rows. A screen is disabled while a dialog it opened is up, so the tests wait with
 * QTRY_VERIFY for it to be enabled again. Printed reports are read as text through PreviewCapture,
 * and screenshots are saved on the way.
 */
#include "ClinicFixture.h"
#include "ClinicRecords.h"
#include "GuiTesting.h"
#include "PreviewCapture.h"
#include "Screenshots.h"
#include "TypeText.h"
#include "db/LedgerRepository.h"
#include "db/ServiceRepository.h"
#include "screens/accounts/LedgerModel.h"
#include "screens/accounts/TFormIPTAL.h"
#include "screens/accounts/TFormISLEMGIR.h"
#include "screens/accounts/TFormODEMECIZELGESI.h"
#include "screens/accounts/TFormODEMEYAP.h"
#include "screens/patients/PatientPicker.h"
#include "screens/patients/TFormHASTAKAYIT.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTest>

// The ledger through its screens: from the registry for the patient chosen there, and from
// the main menu choosing the patient with "HASTA SEÇ"; a charge, a payment, the report.
using GuiTesting::child;
using GuiTesting::doubleClickRow;
using GuiTesting::topLevel;

class TestLedgerScreen : public QObject
{
    Q_OBJECT

    static void setUpClinic(ClinicFixture &clinic)
    {
        Patient ayse = ClinicRecords::registered();
        ayse.Telefon = QStringLiteral("05321234567");
        ayse.Meslek = QStringLiteral("Öğretmen");
        ayse.Adres = QStringLiteral("Moda Cad. 12 Kadıköy/İstanbul");
        ClinicRecords::patient(clinic.db(), ayse);
        // AYŞE is registered first, so in a fresh database her number is 1, which
        // cancelFromTheGrid relies on. FATMA gives the every-patient report a second patient.
        ClinicRecords::patient(clinic.db(), QStringLiteral("FATMA"), QStringLiteral("10000000146"));
        // The list price of 1500 becomes the charge dialog's starting total.
        ServiceRepository(clinic.db())
            .add({0, QStringLiteral("Detaylı USG"), Money::fromLira(1500), {}, {}, {}});
    }

    // A charge of Detaylı USG less 200 and a cash payment of 1.000,00 on the open ledger.
    static void chargeAndPay(ClinicFixture &clinic, TFormODEMECIZELGESI *ledger,
                             const QString &suffix)
    {
        child<QPushButton>(ledger, QStringLiteral("islemGirButton"))->click();
        auto *charge = topLevel<TFormISLEMGIR>();
        QVERIFY(charge);
        // The suffix is empty for the registry's copy and "2" for the main menu's.
        QCOMPARE(charge->objectName(), QStringLiteral("TFormISLEMGIR") + suffix);
        auto *service = child<QComboBox>(charge, QStringLiteral("sComboBox1"));
        const int usg = service->findText(QStringLiteral("Detaylı USG"));
        service->setCurrentIndex(usg);
        // setCurrentIndex does not emit textActivated, which Qt sends only on a user's choice. The
        // test emits it to run the screen's handler that fills in the price.
        emit service->textActivated(service->currentText());
        auto *total = child<QLabel>(charge, QStringLiteral("LabelToplamTutar"));
        QCOMPARE(total->text(), QStringLiteral("1.500,00"));
        auto *discount = child<QLineEdit>(charge, QStringLiteral("sDecimalSpinEdit1"));
        discount->setFocus();
        // Selecting first makes the typed 200 replace what the box held, rather than add to it.
        discount->selectAll();
        typeText(discount, QStringLiteral("200"));
        // The total follows the typing: 1.500,00 - 200.
        QCOMPARE(total->text(), QStringLiteral("1.300,00"));
        child<QPushButton>(charge, QStringLiteral("kaydetButton"))->click();
        // Waits for the dialog to close and the ledger to be enabled again.
        QTRY_VERIFY(ledger->isEnabled());
        QCOMPARE(child<QLabel>(ledger, QStringLiteral("bekleyenOdeme"))->text(),
                 QStringLiteral("1.300,00"));
        QCOMPARE(child<QLabel>(ledger, QStringLiteral("islemAdi"))->text(),
                 QStringLiteral("Detaylı USG"));

        child<QPushButton>(ledger, QStringLiteral("odemeYapButton"))->click();
        auto *pay = topLevel<TFormODEMEYAP>();
        QVERIFY(pay);
        QCOMPARE(pay->objectName(), QStringLiteral("TFormODEMEYAP") + suffix);
        typeText(child<QLineEdit>(pay, QStringLiteral("odemeTutari")), QStringLiteral("1.000"));
        // The report below shows this payment as NAKİT.
        child<QComboBox>(pay, QStringLiteral("odemeTipi"))->setCurrentIndex(0);
        child<QPushButton>(pay, QStringLiteral("kaydetButton"))->click();
        QTRY_VERIFY(ledger->isEnabled());
        // 1.300,00 - 1.000,00.
        QCOMPARE(child<QLabel>(ledger, QStringLiteral("bekleyenOdeme"))->text(),
                 QStringLiteral("300,00"));
        QCOMPARE(child<QLabel>(ledger, QStringLiteral("toplamOdeme"))->text(),
                 QStringLiteral("1.000,00"));
        // The payment and the charge's note, newest first.
        auto *rows = child<QTableView>(ledger, QStringLiteral("DBGrid1"));
        QCOMPARE(rows->model()->rowCount(), 2);
        QCOMPARE(rows->model()->index(0, 1).data().toString(), QStringLiteral("1.000,00"));
        // The second row is the charge's note, which has no amount.
        QCOMPARE(rows->model()->index(1, 1).data().toString(), QString());
        QVERIFY(clinic.prompter.messages().isEmpty());
    }

private slots:
    // Keeps dialogs as Qt widgets, so the tests can find them.
    void initTestCase() { QApplication::setAttribute(Qt::AA_DontUseNativeDialogs); }

    void fromTheRegistry()
    {
        ClinicFixture clinic;
        setUpClinic(clinic);
        TFormHASTAKAYIT registry(clinic.context());
        registry.resize(1366, 768);
        registry.show();
        QVERIFY(QTest::qWaitForWindowExposed(&registry));
        // The patient list and the ledger button are on the second tab.
        child<QTabWidget>(&registry, QStringLiteral("sPageControl1"))->setCurrentIndex(1);
        auto *ledgerButton = child<QPushButton>(&registry, QStringLiteral("cizelgeButton"));
        ledgerButton->click();
        // Without a chosen row, the registry refuses to open a ledger.
        QCOMPARE(clinic.prompter.lastText(),
                 QStringLiteral("Lütfen çizelgesini açacağınız hastayı listeden seçiniz."));
        clinic.prompter.clear();
        auto *list = child<QTableView>(&registry, QStringLiteral("DBGrid1"));
        list->setCurrentIndex(list->model()->index(1, 1)); // AYŞE, registered first
        ledgerButton->click();
        auto *ledger = topLevel<TFormODEMECIZELGESI>();
        QVERIFY(ledger);
        QCOMPARE(ledger->objectName(), QStringLiteral("TFormODEMECIZELGESI"));
        // Its list and figures take the screen, as the main menu's copy does.
        QVERIFY(ledger->windowState() & Qt::WindowMaximized);
        // The registry stays disabled while the ledger is open.
        QVERIFY(!registry.isEnabled());
        QCOMPARE(child<QLabel>(ledger, QStringLiteral("adiSoyadi"))->text(),
                 QStringLiteral("AYŞE YILMAZ"));
        QCOMPARE(child<QLabel>(ledger, QStringLiteral("dogumTarihi"))->text(),
                 QStringLiteral("D.T : 01.01.1990 YAŞ : 36 Yıl 2 Ay "));
        // The registry's copy is fixed on its patient, so it does not offer patient choice.
        QVERIFY(!child<QPushButton>(ledger, QStringLiteral("hastaSecButton"))->isVisible());

        chargeAndPay(clinic, ledger, QString());
        saveScreenshot(ledger, QStringLiteral("hasta-cizelgesi"));

        PreviewCapture report;
        report.takeNext(QStringLiteral("cizelge-raporu"));
        child<QPushButton>(ledger, QStringLiteral("raporButton"))->click();
        QCOMPARE(report.pages, 1);
        QVERIFY2(report.text.contains(QStringLiteral(" ÖDEME ÇİZELGESİ")), qPrintable(report.text));
        QVERIFY(report.text.contains(QStringLiteral("MESLEK : Öğretmen")));
        // The payment typed in the dialog takes the fixture clock's 10:00.
        QVERIFY2(report.text.contains(QStringLiteral("NAKİT | 10.03.2026 10:00 | 1.000,00")),
                 qPrintable(report.text));
        // The charge's note spans the row; the sum counts the payment only.
        QVERIFY(report.text.contains(
            QStringLiteral("\nİşlem Adı:Detaylı USG Tutar:1.300,00 İndirim: 200\n")));
        QVERIFY(report.text.contains(QStringLiteral("TOPLAM ÖDENEN TUTAR : | 1.000,00")));

        child<QPushButton>(ledger, QStringLiteral("kapatButton"))->click();
        QTRY_VERIFY(registry.isEnabled());
        // Queues a yes for the question the registry asks as it closes.
        clinic.prompter.answer({true});
        registry.close();
    }

    void fromTheMainMenu()
    {
        ClinicFixture clinic;
        setUpClinic(clinic);
        // Made on the heap with WA_DeleteOnClose, so close() deletes it.
        auto *ledger =
            new TFormODEMECIZELGESI(clinic.context(), TFormODEMECIZELGESI::Copy::Unbound);
        ledger->setAttribute(Qt::WA_DeleteOnClose);
        ledger->resize(1366, 768);
        ledger->show();
        QVERIFY(QTest::qWaitForWindowExposed(ledger));
        QCOMPARE(ledger->objectName(), QStringLiteral("TFormODEMECIZELGESI2"));

        const QString choose =
            QStringLiteral("Lütfen önce HASTA SEÇ ile çizelgesini açacağınız hastayı seçiniz.");
        // Each of the three buttons is refused until a patient is chosen, and none opens a dialog.
        for (const char *button : {"odemeYapButton", "islemGirButton", "raporButton"}) {
            child<QPushButton>(ledger, QLatin1String(button))->click();
            QCOMPARE(clinic.prompter.lastText(), choose);
        }
        QVERIFY(!topLevel<TFormISLEMGIR>() && !topLevel<TFormODEMEYAP>());
        clinic.prompter.clear();

        child<QPushButton>(ledger, QStringLiteral("hastaSecButton"))->click();
        auto *picker = topLevel<PatientPicker>();
        QVERIFY(picker);
        auto *byTc = child<QLineEdit>(picker, QStringLiteral("aramaTc"));
        byTc->setFocus();
        // The part typed matches AYŞE's number 12345678901 and not FATMA's, so one row is left.
        typeText(byTc, QStringLiteral("1234567"));
        auto *found = child<QTableView>(picker, QStringLiteral("hastaListesi"));
        QCOMPARE(found->model()->rowCount(), 1);
        saveScreenshot(picker, QStringLiteral("hasta-sec"));
        // A double click chooses the patient; the ledger is enabled again once the picker closes.
        doubleClickRow(found, 0);
        QTRY_VERIFY(ledger->isEnabled());
        QCOMPARE(child<QLabel>(ledger, QStringLiteral("adiSoyadi"))->text(),
                 QStringLiteral("AYŞE YILMAZ"));

        chargeAndPay(clinic, ledger, QStringLiteral("2"));
        // The fixture has no admissions for her.
        QCOMPARE(child<QLabel>(ledger, QStringLiteral("kabulSayisi"))->text(), QStringLiteral("0"));
        saveScreenshot(ledger, QStringLiteral("hasta-cizelgesi-anamenu"));
        ledger->close();
    }

    // The main menu's copy prints every patient's rows, grouped by patient; the registry's
    // copy, on one patient, has no such report.
    void everyPatientsReport()
    {
        ClinicFixture clinic;
        setUpClinic(clinic);
        Database &db = clinic.db();
        // At 10000 units a lira, 40000000 and 25000000 print as 4.000,00 and 2.500,00.
        for (const auto &[name, amount] :
             {std::pair{"AYŞE YILMAZ", 40000000LL}, std::pair{"FATMA YILMAZ", 25000000LL}}) {
            // The first word of the full name is the first name the patient is looked up by.
            const qint64 no = db.scalar(QStringLiteral("SELECT no FROM Hastalar WHERE Adi = ?"),
                                        {QString::fromUtf8(name).section(u' ', 0, 0)})
                                  .toLongLong();
            // The rows are inserted straight into the table, not through the ledger.
            db.insert(QStringLiteral("ODEME_CIZELGESI"),
                      {{"HASTA_NO", no},
                       {"HASTA_ADI", QString::fromUtf8(name)},
                       {"TUTAR", amount},
                       {"ODEME_TURU", "NAKİT"},
                       {"ACIKLAMA", QStringLiteral("Ödeme %1").arg(no)},
                       {"TARIH", "2026-03-10T10:00:00"}});
        }
        TFormODEMECIZELGESI bound(clinic.context(), TFormODEMECIZELGESI::Copy::OfPatient);
        // isHidden is used because this copy is never shown, so isVisible would be false either
        // way.
        QVERIFY(child<QPushButton>(&bound, QStringLiteral("tumRaporButton"))->isHidden());

        TFormODEMECIZELGESI ledger(clinic.context(), TFormODEMECIZELGESI::Copy::Unbound);
        ledger.show();
        QVERIFY(QTest::qWaitForWindowExposed(&ledger));
        auto *everyPatient = child<QPushButton>(&ledger, QStringLiteral("tumRaporButton"));
        QVERIFY(everyPatient->isVisible());
        PreviewCapture printed;
        printed.takeNext();
        everyPatient->click();
        // Waits until the preview has been captured.
        QTRY_VERIFY(printed.pages > 0);
        QVERIFY(printed.text.contains(QStringLiteral("TÜM HASTALAR ÖDEME ÇİZELGESİ")));
        for (const char *paid : {"4.000,00", "2.500,00"})
            QVERIFY2(printed.text.contains(QLatin1String(paid)), paid);
        QVERIFY(printed.text.contains(QStringLiteral("AYŞE YILMAZ")));
        QVERIFY(printed.text.contains(QStringLiteral("FATMA")));
        QVERIFY(clinic.prompter.texts().isEmpty());
    }

    // "İPTAL ET" on a row of the grid: the reason asked for, the counter-entry listed on top,
    // the cancelled row marked, the balance and the payments moved back; a counter-entry is
    // not cancelled. The copy of the main menu cancels a charge straight from its row.
    void cancelFromTheGrid()
    {
        ClinicFixture clinic;
        setUpClinic(clinic);
        const qint64 ayse = 1;
        // Writes through the repository, not the screen: a charge of 1.300 at 10:00 with the note
        // "İşlem Adı:Detaylı USG", then a payment of 1.000 a minute later.
        LedgerRepository(clinic.db())
            .charge({ayse, QStringLiteral("AYŞE YILMAZ"), QStringLiteral("Detaylı USG"),
                     Money::fromLira(1300), QStringLiteral("İşlem Adı:Detaylı USG"),
                     clinic.clock.now()});
        clinic.clock.advanceSeconds(60);
        LedgerRepository(clinic.db())
            .pay({ayse, QStringLiteral("AYŞE YILMAZ"), Money::fromLira(1000),
                  QStringLiteral("NAKİT"), QStringLiteral("peşinat"), clinic.clock.now()});
        // Moves the clock on so the cancellation comes after both rows.
        clinic.clock.advanceSeconds(600);
        TFormODEMECIZELGESI ledger(clinic.context(), TFormODEMECIZELGESI::Copy::OfPatient);
        ledger.showPatient(ayse);
        ledger.resize(1366, 768);
        ledger.show();
        QVERIFY(QTest::qWaitForWindowExposed(&ledger));
        auto *grid = child<QTableView>(&ledger, QStringLiteral("DBGrid1"));
        auto *cancel = child<QPushButton>(&ledger, QStringLiteral("iptalButton"));
        const auto cell = [grid](int row, int column) {
            return grid->model()->index(row, column).data().toString();
        };
        // The bound copy lists the payment and the charge's note, not the charge row itself.
        QCOMPARE(grid->model()->rowCount(), 2);
        // With nothing selected, the cancel is refused and no dialog opens.
        cancel->click();
        QCOMPARE(clinic.prompter.lastText(),
                 QStringLiteral("Lütfen iptal edilecek satırı listeden seçiniz."));
        QVERIFY(!topLevel<TFormIPTAL>());

        // Row 0 is the newest row, the payment.
        grid->setCurrentIndex(grid->model()->index(0, LedgerModel::Aciklama)); // the payment
        cancel->click();
        auto *dialog = topLevel<TFormIPTAL>();
        QVERIFY(dialog);
        QCOMPARE(dialog->objectName(), QStringLiteral("TFormIPTAL"));
        QVERIFY(!ledger.isEnabled());
        QCOMPARE(child<QLabel>(dialog, QStringLiteral("iptalEdilen"))->text(),
                 QStringLiteral("peşinat  1.000,00  NAKİT  10.03.2026 10:01"));
        clinic.prompter.clear();
        // With no reason, the cancel is refused and the dialog stays open.
        child<QPushButton>(dialog, QStringLiteral("kaydetButton"))->click();
        QCOMPARE(clinic.prompter.texts(), QStringList{"Lütfen İptal Nedenini Giriniz."});
        QVERIFY(dialog->isVisible());
        typeText(child<QLineEdit>(dialog, QStringLiteral("iptalNedeni")),
                 QStringLiteral("yanlış hasta"));
        child<QPushButton>(dialog, QStringLiteral("kaydetButton"))->click();
        QTRY_VERIFY(ledger.isEnabled());
        QVERIFY(!topLevel<TFormIPTAL>());

        // The counter-entry is added on top of the payment and the note.
        QCOMPARE(grid->model()->rowCount(), 3);
        QCOMPARE(cell(0, LedgerModel::Aciklama),
                 QStringLiteral("ÖDEME İPTALİ: NAKİT 1.000,00 (10.03.2026 10:01) - Neden: yanlış "
                                "hasta"));
        // The counter-entry shows the cancelled amount as a positive figure, with the type İPTAL.
        QCOMPARE(cell(0, LedgerModel::Tutar), QStringLiteral("1.000,00"));
        QCOMPARE(cell(0, LedgerModel::OdemeTuru), QStringLiteral("İPTAL"));
        QCOMPARE(cell(0, LedgerModel::Durum), QStringLiteral("İPTAL KAYDI"));
        QCOMPARE(cell(1, LedgerModel::Aciklama), QStringLiteral("peşinat"));
        QCOMPARE(cell(1, LedgerModel::Durum), QStringLiteral("İPTAL EDİLDİ"));
        // The cancelled row is also drawn struck out, through the font role.
        QVERIFY(grid->model()->index(1, 0).data(Qt::FontRole).value<QFont>().strikeOut());
        QCOMPARE(cell(2, LedgerModel::Durum), QString());
        // The patient name and the two ID columns are kept in the model but hidden in this copy.
        for (const int hidden :
             {LedgerModel::HastaAdi, LedgerModel::Id, LedgerModel::IptalEdilenId})
            QVERIFY(grid->isColumnHidden(hidden));
        // The balance and the total paid go back to where they were before the payment.
        QCOMPARE(child<QLabel>(&ledger, QStringLiteral("bekleyenOdeme"))->text(),
                 QStringLiteral("1.300,00"));
        QCOMPARE(child<QLabel>(&ledger, QStringLiteral("toplamOdeme"))->text(),
                 QStringLiteral("0,00"));
        saveScreenshot(&ledger, QStringLiteral("hasta-cizelgesi-iptal"));

        clinic.prompter.clear();
        // A counter-entry and an already cancelled row are each refused, and neither opens the
        // dialog.
        for (const int row : {0, 1}) {
            grid->setCurrentIndex(grid->model()->index(row, LedgerModel::Aciklama));
            cancel->click();
        }
        QCOMPARE(clinic.prompter.texts(),
                 (QStringList{"Bu satır bir iptal kaydıdır; iptal kayıtları iptal edilemez.",
                              "Bu satır daha önce iptal edilmiş; bir satır yalnızca bir kez iptal "
                              "edilebilir."}));
        QVERIFY(!topLevel<TFormIPTAL>());
        ledger.close();

        auto *unbound =
            new TFormODEMECIZELGESI(clinic.context(), TFormODEMECIZELGESI::Copy::Unbound);
        unbound->setAttribute(Qt::WA_DeleteOnClose);
        unbound->show();
        QVERIFY(QTest::qWaitForWindowExposed(unbound));
        auto *all = child<QTableView>(unbound, QStringLiteral("DBGrid1"));
        // The unbound copy also lists the charge row itself: the counter-entry, payment, note and
        // charge, newest first.
        QCOMPARE(all->model()->rowCount(), 4);
        QCOMPARE(all->model()->index(3, LedgerModel::Tutar).data().toString(),
                 QStringLiteral("1.300,00")); // the charge row itself
        all->setCurrentIndex(all->model()->index(3, LedgerModel::Aciklama));
        child<QPushButton>(unbound, QStringLiteral("iptalButton"))->click();
        dialog = topLevel<TFormIPTAL>();
        QVERIFY(dialog);
        // The dialog opened from the unbound copy is named with the "2" suffix.
        QCOMPARE(dialog->objectName(), QStringLiteral("TFormIPTAL2"));
        typeText(child<QLineEdit>(dialog, QStringLiteral("iptalNedeni")),
                 QStringLiteral("hizmet verilmedi"));
        child<QPushButton>(dialog, QStringLiteral("kaydetButton"))->click();
        QTRY_VERIFY(unbound->isEnabled());
        // The new counter-entry is on top with the patient's name, and the charge row at the
        // bottom is marked cancelled.
        QCOMPARE(all->model()->rowCount(), 5);
        QCOMPARE(all->model()->index(0, LedgerModel::HastaAdi).data().toString(),
                 QStringLiteral("AYŞE YILMAZ"));
        QCOMPARE(all->model()->index(0, LedgerModel::Durum).data().toString(),
                 QStringLiteral("İPTAL KAYDI"));
        QCOMPARE(all->model()->index(4, LedgerModel::Durum).data().toString(),
                 QStringLiteral("İPTAL EDİLDİ"));
        // The charge of 1.300 and the payment of 1.000 are both cancelled, so nothing is owed.
        QCOMPARE(LedgerRepository(clinic.db()).balance(ayse), Money());
        // Only the two refusals from before; the unbound copy's cancel raised no message.
        QCOMPARE(clinic.prompter.texts().size(), 2);
        unbound->close();
    }
};

QTEST_MAIN(TestLedgerScreen)
#include "tst_ledgerscreen.moc"
