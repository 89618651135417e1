/*
 * Drives the settings screen TFormAyarlar through its widgets. It covers tab titles, adding,
 * editing and deleting services, the drug editor, each tab's stored settings, and opening the
 * screen from the main menu. Choosers are fed from the fixture: queued colours and file answers
 * are handed out in order, and asked records each colour question as title|starting colour.
 * writePicture writes solid 60x30 pictures, and centreColour checks them by sampling the middle
 * pixel of a label's pixmap. Every test builds its own fixture and screen.
 */
#include "ClinicFixture.h"
#include "GuiTesting.h"
#include "Screenshots.h"
#include "TypeText.h"
#include "app/TANAFORM.h"
#include "app/TMdiForm.h"
#include "db/ServiceRepository.h"
#include "screens/settings/ColourPickButton.h"
#include "screens/settings/TFormAyarlar.h"
#include "ui/MoneyEdit.h"
#include "ui/Theme.h"

#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QToolButton>

namespace {

QColor centreColour(const QLabel *label)
{
    const QImage image = label->pixmap().toImage();
    // A label without a pixmap gives a null image. That returns an invalid colour, which fails the
    // comparison instead of reading a pixel.
    return image.isNull() ? QColor() : image.pixelColor(image.width() / 2, image.height() / 2);
}

void writePicture(const QString &file, const QColor &colour)
{
    QImage picture(60, 30, QImage::Format_RGB32);
    // The picture is one solid colour, so the sampled pixel matches however the label scales it.
    // JPEG files are lossy, which is why the menu test checks its blue logo only loosely.
    picture.fill(colour);
    QVERIFY(picture.save(file));
}

} // namespace

using GuiTesting::child;
using GuiTesting::doubleClickRow;

class TestSettingsScreen : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QApplication::setAttribute(Qt::AA_DontUseNativeDialogs); }

    void tabsAndServicesThroughTheWidgets()
    {
        ClinicFixture clinic;
        TFormAyarlar screen(clinic.context());
        screen.show();
        QVERIFY(QTest::qWaitForWindowExposed(&screen));
        QCOMPARE(screen.windowTitle(), QStringLiteral("GENEL AYARLAR"));
        auto *tabs = child<QTabWidget>(&screen, "sPageControl1");
        QStringList titles;
        for (int i = 0; i < tabs->count(); ++i)
            titles << tabs->tabText(i);
        // Tab texts are compared exactly as shown, including the padding spaces on the last three.
        QCOMPARE(titles, QStringList({"TEMEL AYARLAR", "MUAYENE İŞLEMLERI", "SMS AYARLARI",
                                      "  TANIMLAR  ", "  İLAÇLAR  ", "  AYARLAR  "}));

        tabs->setCurrentIndex(1);
        auto *name = child<QLineEdit>(&screen, "hizmetAdi");
        auto *price = child<MoneyEdit>(&screen, "hizmetFiyati");
        auto *save = child<QPushButton>(&screen, "sBitBtn3");
        auto *grid = child<QTableView>(&screen, "hizmetListesi");
        // The fixture starts with two services; row 1 is the control service that the delete below
        // must refuse.
        QCOMPARE(grid->model()->rowCount(), 2);
        QCOMPARE(save->text(), QStringLiteral("KAYDET"));

        // Letters in the price: a clear message and nothing stored.
        name->setFocus();
        typeText(name, QStringLiteral("Detaylı USG"));
        QTest::keyClick(name, Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), price);
        typeText(price, QStringLiteral("bin"));
        QTest::mouseClick(save, Qt::LeftButton);
        QVERIFY(clinic.prompter.lastText().startsWith(
            QStringLiteral("Hizmet fiyatı olarak yazılan \"bin\" bir tutar değildir.")));
        QCOMPARE(grid->model()->rowCount(), 2);

        price->clear();
        typeText(price, QStringLiteral("1500"));
        // The colour chooser: a cancel keeps the box as it was, a choice shows in it.
        auto *colour = child<ColourPickButton>(&screen, "hizmetRengi");
        // With no colour queued, the first click acts as a cancel, so the caption stays "Renk
        // yok". The second click takes the queued colour. Both questions report white as the
        // starting colour, so the cancel changed nothing.
        QTest::mouseClick(colour, Qt::LeftButton);
        QCOMPARE(colour->text(), QStringLiteral("Renk yok"));
        clinic.choosers.colours << QColor(0x33, 0x66, 0x99);
        QTest::mouseClick(colour, Qt::LeftButton);
        QCOMPARE(clinic.choosers.asked,
                 QStringList({"Hizmetin Rengi|#ffffff", "Hizmetin Rengi|#ffffff"}));
        QCOMPARE(colour->text(), QStringLiteral("#336699"));
        // Return in the price field saves like the save button, and the form clears. The new
        // service becomes the third row. Its price shows as 1.500,00, with a dot for thousands and
        // a comma before the decimals, and its colour is stored as "#336699".
        QTest::keyClick(price, Qt::Key_Return);
        QCOMPARE(clinic.prompter.lastText(), QStringLiteral("Hizmet Bşarıyla Eklendi."));
        QCOMPARE(name->text(), QString());
        QCOMPARE(grid->model()->rowCount(), 3);
        const QModelIndex added = grid->model()->index(2, 0);
        QCOMPARE(added.data().toString(), QStringLiteral("Detaylı USG"));
        QCOMPARE(grid->model()->index(2, 1).data().toString(), QStringLiteral("1.500,00"));
        QCOMPARE(added.data(Qt::BackgroundRole).value<QColor>(), QColor(0x33, 0x66, 0x99));
        QCOMPARE(ServiceRepository(clinic.db()).findByName(QStringLiteral("Detaylı USG"))->RENK,
                 QStringLiteral("#336699"));
        saveScreenshot(&screen, QStringLiteral("ayarlar-muayene-islemleri"));

        // Double click: update mode.
        doubleClickRow(grid, 2);
        // Row 2's name and price come back into the fields. The price typed as 1.750,5 below is
        // read in the same format and shown as 1.750,50. The unchanged row count shows the update
        // added nothing.
        QCOMPARE(save->text(), QStringLiteral("GÜNCELLE"));
        QCOMPARE(name->text(), QStringLiteral("Detaylı USG"));
        QCOMPARE(price->text(), QStringLiteral("1.500,00"));
        price->selectAll();
        typeText(price, QStringLiteral("1.750,5"));
        QTest::mouseClick(save, Qt::LeftButton);
        QCOMPARE(clinic.prompter.lastText(), QStringLiteral("Hizmet Bşarıyla Güncellendi."));
        QCOMPARE(save->text(), QStringLiteral("KAYDET"));
        QCOMPARE(grid->model()->index(2, 1).data().toString(), QStringLiteral("1.750,50"));
        QCOMPARE(grid->model()->rowCount(), 3);

        // Deleting the control visit from the grid is refused.
        grid->setCurrentIndex(grid->model()->index(1, 0));
        grid->setFocus();
        QTest::keyClick(grid, Qt::Key_Delete);
        QCOMPARE(clinic.prompter.lastText(), QStringLiteral("KONTROL HİZMETİNİ SİLEMEZSİNİZ."));
        QVERIFY(screen.isVisible());

        // Any other service is deleted after the question, and the screen closes.
        clinic.prompter.answer({true});
        // After the yes, the deleted service is gone from the database and the screen is hidden.
        grid->setCurrentIndex(grid->model()->index(2, 0));
        QTest::keyClick(grid, Qt::Key_Delete);
        QCOMPARE(clinic.prompter.lastText(),
                 QStringLiteral("Silmek İstediğinizden Emin misiniz ?"));
        QVERIFY(!ServiceRepository(clinic.db()).findByName(QStringLiteral("Detaylı USG")));
        QVERIFY(!screen.isVisible());
    }

    // The drug editor sets what the prescription warns of: a drug's class and its pregnancy
    // warning, on a drug of the catalogue and on a new one.
    void drugEditorSetsClassAndPregnancy()
    {
        ClinicFixture clinic;
        TFormAyarlar screen(clinic.context());
        screen.show();
        QVERIFY(QTest::qWaitForWindowExposed(&screen));
        auto *tabs = child<QTabWidget>(&screen, "sPageControl1");
        // The drugs tab is chosen by its widget rather than by index.
        tabs->setCurrentWidget(child<QWidget>(&screen, "ilaclarSekmesi"));
        auto *search = child<QLineEdit>(&screen, "ara");
        auto *grid = child<QTableView>(&screen, "ilacListesi");
        auto *name = child<QLineEdit>(&screen, "ilacAdi");
        auto *ingredient = child<QLineEdit>(&screen, "etkenMadde");
        auto *drugClass = child<QComboBox>(&screen, "ilacSinifi");
        auto *pregnancy = child<QComboBox>(&screen, "gebelikUyarisi");
        auto *save = child<QPushButton>(&screen, "kaydetButton");
        QCOMPARE(save->text(), QStringLiteral("KAYDET"));

        search->setFocus();
        typeText(search, QStringLiteral("misoprostol 200"));
        // The search text narrows the list to one drug; columns 2 and 3 show its class and
        // pregnancy warning as display texts.
        QCOMPARE(grid->model()->rowCount(), 1);
        QCOMPARE(grid->model()->index(0, 2).data().toString(), QStringLiteral("Prostaglandinler"));
        QCOMPARE(grid->model()->index(0, 3).data().toString(),
                 QStringLiteral("Gebelikte kontrendike"));
        grid->setFocus();
        grid->setCurrentIndex(grid->model()->index(0, 0));
        // The activated signal is emitted directly instead of a double-click. It loads the drug
        // into the editor and switches the button to update mode.
        emit grid->activated(grid->currentIndex());
        QCOMPARE(name->text(), QStringLiteral("Misoprostol 200 mcg Tablet"));
        QCOMPARE(drugClass->currentText(), QStringLiteral("Prostaglandinler"));
        QCOMPARE(pregnancy->currentText(), QStringLiteral("Gebelikte kontrendike"));
        QCOMPARE(save->text(), QStringLiteral("GÜNCELLE"));
        pregnancy->setCurrentIndex(pregnancy->findText(QStringLiteral("Gebelikte kaçınılmalı")));
        save->click();
        QCOMPARE(clinic.prompter.lastText(), QStringLiteral("İlaç Başarıyla Güncellendi."));
        // The database keeps codes, not the combo texts. "Prostaglandinler" is stored as
        // PROSTAGLANDIN and "Gebelikte kaçınılmalı" as 1. Below, "Kumarin antikoagülanlar" and
        // "Gebelikte kontrendike" are stored as KUMARIN and 2.
        QCOMPARE(clinic.db()
                     .scalar(QStringLiteral("SELECT ilacSinifi || '/' || gebelikUyarisi FROM "
                                            "ilacListesi WHERE ilacAdi = 'Misoprostol 200 mcg "
                                            "Tablet'"))
                     .toString(),
                 QStringLiteral("PROSTAGLANDIN/1"));
        QCOMPARE(save->text(), QStringLiteral("KAYDET"));

        // A new drug of the clinic's own; without a name nothing is stored.
        child<QPushButton>(&screen, "yeniButton")->click();
        // The new button has cleared the editor. With only the active ingredient set, the save is
        // refused; the same save succeeds once the name is filled.
        ingredient->setText(QStringLiteral("Varfarin sodyum"));
        save->click();
        QCOMPARE(clinic.prompter.lastText(), QStringLiteral("İLAÇ ADI BOŞ OLAMAZ."));
        name->setText(QStringLiteral("Varfarin 5 mg Tablet"));
        drugClass->setCurrentIndex(drugClass->findText(QStringLiteral("Kumarin antikoagülanlar")));
        pregnancy->setCurrentIndex(pregnancy->findText(QStringLiteral("Gebelikte kontrendike")));
        save->click();
        QCOMPARE(clinic.prompter.lastText(), QStringLiteral("İlaç Başarıyla Eklendi."));
        QCOMPARE(clinic.db()
                     .scalar(QStringLiteral("SELECT etkenMadde || '/' || ilacSinifi || '/' || "
                                            "gebelikUyarisi FROM ilacListesi WHERE ilacAdi = "
                                            "'Varfarin 5 mg Tablet'"))
                     .toString(),
                 QStringLiteral("Varfarin sodyum/KUMARIN/2"));
        saveScreenshot(&screen, QStringLiteral("ayarlar-ilaclar"));
    }

    void everyTabAsAClinicSetsItUp()
    {
        // The look a new installation starts with.
        Theme::apply(Theme::DefaultName);
        // Theme::apply runs before the fixture is built, so the theme list's current item is the
        // default theme.
        ClinicFixture clinic;
        // The clinic writes its own wordings here, not the starter ones.
        for (const char *table : {"RECETEADETISIMLERI", "RECETEKULLANIMSEKLIISIMLERI"})
            clinic.db().exec(QStringLiteral("DELETE FROM %1").arg(QLatin1String(table)));
        // With the two phrase tables emptied above, the lists start empty, and the counts of 2 and
        // 1 below rely on that. The temporary folder holds the logo picture.
        QTemporaryDir pictures;
        const QString logo = pictures.filePath(QStringLiteral("logo.png"));
        writePicture(logo, QColor(0x2a, 0x7f, 0x9e));
        // Three file answers, one for each logo button pressed at the end of the test.
        clinic.choosers.answers << logo << logo << logo;
        TFormAyarlar screen(clinic.context());
        screen.show();
        QVERIFY(QTest::qWaitForWindowExposed(&screen));
        auto *tabs = child<QTabWidget>(&screen, "sPageControl1");

        // TEMEL AYARLAR: the current theme is selected; the folder group waits for its key.
        auto *folderGroup = child<QGroupBox>(&screen, "veritabaniGrubu");
        QVERIFY(!folderGroup->isVisible());
        QCOMPARE(child<QListWidget>(&screen, "temaListesi")->currentItem()->text(),
                 QStringLiteral("TUURKUAZ (internal)"));
        tabs->setCurrentIndex(3);
        // Ctrl+Alt+Shift+E shows the folder group and also jumps back to tab 0 from tab 3.
        QTest::keyClick(&screen, Qt::Key_E,
                        Qt::ControlModifier | Qt::AltModifier | Qt::ShiftModifier);
        QCOMPARE(tabs->currentIndex(), 0);
        QVERIFY(folderGroup->isVisible());
        saveScreenshot(&screen, QStringLiteral("ayarlar-temel"));

        tabs->setCurrentIndex(2);
        QCOMPARE(child<QLineEdit>(&screen, "randevuKayitMesaji")->text(),
                 QStringLiteral("Randevunuz başarıyla oluşturuldu."));
        // The password field hides its text; sBitBtn4 then stores the three values and shows the
        // success message.
        QCOMPARE(child<QLineEdit>(&screen, "apiSifre")->echoMode(), QLineEdit::Password);
        child<QLineEdit>(&screen, "apiKullaniciNo")->setText(QStringLiteral("55501"));
        child<QLineEdit>(&screen, "apiSifre")->setText(QStringLiteral("gizli"));
        child<QLineEdit>(&screen, "apiSunucu")->setText(QStringLiteral("sms.saglayici.com.tr"));
        QTest::mouseClick(child<QPushButton>(&screen, "sBitBtn4"), Qt::LeftButton);
        QCOMPARE(clinic.prompter.lastText(), QStringLiteral("İşleminiz Başarıyla Kaydedilmiştir."));
        saveScreenshot(&screen, QStringLiteral("ayarlar-sms"));

        tabs->setCurrentIndex(3);
        auto *quantity = child<QWidget>(&screen, "adetGrubu");
        auto *phrase = child<QLineEdit>(quantity, "tanim");
        // The third text repeats the first. The field is cleared after every press, but only two
        // phrases are kept and the last message is the duplicate refusal.
        for (const QString &text :
             {QStringLiteral("1 kutu"), QStringLiteral("2 kutu"), QStringLiteral("1 kutu")}) {
            phrase->setFocus();
            typeText(phrase, text);
            QTest::mouseClick(child<QPushButton>(quantity, "sBitBtn5"), Qt::LeftButton);
            QCOMPARE(phrase->text(), QString());
        }
        QCOMPARE(clinic.prompter.lastText(),
                 QStringLiteral("Aynısından zaten var. Tekrar kaydedemezsiniz."));
        QCOMPARE(child<QTableView>(quantity, "liste")->model()->rowCount(), 2);
        auto *usage = child<QWidget>(&screen, "kullanimGrubu");
        auto *usagePhrase = child<QLineEdit>(usage, "tanim");
        usagePhrase->setFocus();
        typeText(usagePhrase, QStringLiteral("Günde 2 kez tok karnına"));
        QTest::keyClick(usagePhrase, Qt::Key_Return);
        QCOMPARE(child<QTableView>(usage, "liste")->model()->rowCount(), 1);
        // Edited in place: a phrase the list already has is refused and the old one stays.
        auto *usageGrid = child<QTableView>(usage, "liste");
        // Double-clicking column 1 opens the cell's line editor, which takes focus; its text is
        // replaced and Enter commits it.
        auto editInPlace = [&](QTableView *grid, const QString &text) {
            doubleClickRow(grid, 0, 1);
            auto *editor = qobject_cast<QLineEdit *>(QApplication::focusWidget());
            QVERIFY(editor);
            editor->selectAll();
            typeText(editor, text);
            QTest::keyClick(editor, Qt::Key_Return);
            QCoreApplication::processEvents(); // the view commits an edit once Enter is handled
        };
        editInPlace(usageGrid, QStringLiteral("Günde 3 kez"));
        const QString storedUsage =
            QStringLiteral("SELECT \"KullanimSekliAdı\" FROM RECETEKULLANIMSEKLIISIMLERI");
        QCOMPARE(clinic.db().scalar(storedUsage).toString(), QStringLiteral("Günde 3 kez"));
        QCOMPARE(usageGrid->model()->index(0, 1).data().toString(), QStringLiteral("Günde 3 kez"));
        auto *quantityGrid = child<QTableView>(quantity, "liste");
        // The prompter is cleared so texts() holds only what the duplicate edit says.
        clinic.prompter.clear();
        // Renaming row 0 to the text row 1 already has is refused, so row 0 keeps "1 kutu".
        editInPlace(quantityGrid, QStringLiteral("2 kutu"));
        QCOMPARE(clinic.prompter.texts(),
                 QStringList(QStringLiteral("Aynısından zaten var. Tekrar kaydedemezsiniz.")));
        QCOMPARE(quantityGrid->model()->index(0, 1).data().toString(), QStringLiteral("1 kutu"));
        saveScreenshot(&screen, QStringLiteral("ayarlar-tanimlar"));

        tabs->setCurrentIndex(4);
        child<QLineEdit>(&screen, "unvan")->setText(QStringLiteral("Op. Dr."));
        child<QLineEdit>(&screen, "doktorAdi")->setText(QStringLiteral("AYŞE YILMAZ"));
        child<QLineEdit>(&screen, "meslekAdi")
            ->setText(QStringLiteral("Kadın Hastalıkları ve Doğum Uzmanı"));
        // sButton5 saves the tab's fields into the Ayarlar row with AYAR_NO 1.
        QTest::mouseClick(child<QPushButton>(&screen, "sButton5"), Qt::LeftButton);
        QCOMPARE(clinic.db()
                     .scalar(QStringLiteral("SELECT MESLEK_ADI FROM Ayarlar WHERE AYAR_NO = 1"))
                     .toString(),
                 QStringLiteral("Kadın Hastalıkları ve Doğum Uzmanı"));
        // Each logo button takes the next queued file, so all three labels show the written
        // picture's colour.
        for (const char *button : {"girisLogoButonu", "anasayfaLogoButonu", "ciktiLogoButonu"})
            QTest::mouseClick(child<QPushButton>(&screen, button), Qt::LeftButton);
        for (const char *picture : {"girisLogoResmi", "anasayfaLogoResmi", "ciktiLogoResmi"})
            QCOMPARE(centreColour(child<QLabel>(&screen, picture)), QColor(0x2a, 0x7f, 0x9e));
        saveScreenshot(&screen, QStringLiteral("ayarlar-ayarlar"));
    }

    void openedFromTheMenuRefreshingTheLogosAtOnce()
    {
        ClinicFixture clinic;
        TMdiForm login(clinic.context());
        // The login form's end-of-program call is replaced by an empty function, so whatever it
        // runs there does nothing during the test.
        login.setEndProgram([] {});
        login.show();
        QVERIFY(QTest::qWaitForWindowExposed(&login));
        // qWait(0) lets pending events run before the buttons are clicked.
        QTest::qWait(0);
        // BitBtn1 and then BitBtn11 lead from the login form to the main menu, which mainMenu then
        // returns.
        QTest::mouseClick(child<QPushButton>(&login, "BitBtn1"), Qt::LeftButton);
        QTest::mouseClick(child<QPushButton>(&login, "BitBtn11"), Qt::LeftButton);
        TANAFORM *menu = login.mainMenu();
        QVERIFY(menu);
        QVERIFY(QTest::qWaitForWindowExposed(menu));

        // openScreen opens the settings as a separate top-level window, found by scanning all of
        // them. The menu stays disabled while it is open.
        QVERIFY(menu->openScreen(QStringLiteral("sPanel7")));
        TFormAyarlar *screen = nullptr;
        for (QWidget *window : QApplication::topLevelWidgets())
            if (auto *settings = qobject_cast<TFormAyarlar *>(window))
                screen = settings;
        QVERIFY(screen);
        QVERIFY(!menu->isEnabled());
        QVERIFY(QTest::qWaitForWindowExposed(screen));

        QTemporaryDir pictures;
        const QString red = pictures.filePath(QStringLiteral("kirmizi.png"));
        const QString blue = pictures.filePath(QStringLiteral("mavi.jpg"));
        writePicture(red, QColor(200, 0, 0));
        writePicture(blue, QColor(0, 0, 200));
        clinic.choosers.answers << red << blue;
        child<QTabWidget>(screen, "sPageControl1")->setCurrentIndex(4);
        QTest::mouseClick(child<QPushButton>(screen, "girisLogoButonu"), Qt::LeftButton);
        QTest::mouseClick(child<QPushButton>(screen, "anasayfaLogoButonu"), Qt::LeftButton);
        // The red picture shows at once on the login form and the blue one in the main menu's
        // logo. The blue check allows for JPEG loss and prints the colour name on failure.
        QCOMPARE(centreColour(child<QLabel>(&login, "girisResmi")), QColor(200, 0, 0));
        const QColor menuLogo = centreColour(child<QLabel>(menu, "anasayfaLogo"));
        QVERIFY2(menuLogo.blue() > 150 && menuLogo.red() < 50, qPrintable(menuLogo.name()));

        screen->close();
        // The menu is enabled again only after the settings window closes, so this check polls.
        QTRY_VERIFY(menu->isEnabled());
        menu->close();
    }
};

QTEST_MAIN(TestSettingsScreen)
#include "tst_settingsscreen.moc"
