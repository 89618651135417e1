#include "ClinicFixture.h"
#include "app/DatabaseFolderWorkflow.h"
#include "app/TANAFORM.h"
#include "app/TMdiForm.h"
#include "core/Version.h"
#include "db/ClinicPoller.h"
#include "db/ConnectionGuard.h"
#include "ui/BadgeButton.h"

#include <QApplication>
#include <QCheckBox>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

namespace {
// A login window on a clinic of its own, ending nothing but a counter.
struct LoginShell
{
    LoginShell()
    {
        form.setEndProgram([this] { ++programEnds; });
        clinic.context().connection().setEndProgram([this] { ++programEnds; });
    }
    void showLogin()
    {
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        QTest::qWait(0); // the show handler runs once the window is up
    }
    void press(int button)
    {
        auto *key = form.findChild<QPushButton *>(QStringLiteral("BitBtn%1").arg(button));
        QVERIFY(key);
        QTest::mouseClick(key, Qt::LeftButton);
    }
    QString typed() const { return form.findChild<QLineEdit *>(QStringLiteral("Edit1"))->text(); }
    QString infoLine() const
    {
        auto *info = form.findChild<QLabel *>(QStringLiteral("bilgilendirme"));
        return info->isVisible() ? info->text() : QString();
    }

    ClinicFixture clinic;
    TMdiForm form{clinic.context()};
    int programEnds = 0;
};

void writePicture(const QString &file)
{
    QPixmap picture(40, 20);
    picture.fill(Qt::darkCyan);
    QVERIFY(picture.save(file));
}
} // namespace

class TestShellWindows : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QApplication::setAttribute(Qt::AA_DontUseNativeDialogs); }

    void keypadHasItsCaptionsAndKeepsTheCodeHidden()
    {
        LoginShell shell;
        shell.showLogin();
        QCOMPARE(shell.form.windowTitle(), QStringLiteral("ZIZOZU v1"));
        // The corner tells which version runs, as the package and --version do.
        QCOMPARE(shell.form.findChild<QLabel *>(QStringLiteral("surum"))->text(),
                 QStringLiteral("ZIZOZU v1   Sürüm ") + QString::fromLatin1(ProgramVersion));
        const QStringList captions = {
            "1",           "2", "3", "4", "5", "6", "7", "8", "9", "0", u"SİSTEME  \nGİR "_qs,
            u"VAZGEÇ  "_qs};
        for (int i = 0; i < captions.size(); ++i)
            QCOMPARE(
                shell.form.findChild<QPushButton *>(QStringLiteral("BitBtn%1").arg(i + 1))->text(),
                captions[i]);
        QVERIFY(!shell.form.findChild<QLineEdit *>(QStringLiteral("Edit1"))->isVisible());
        // Keyboard digits are not taken.
        QTest::keyClicks(&shell.form, QStringLiteral("123"));
        QCOMPARE(shell.typed(), QString());
        // A clinic on a server names it; a clinic file in its own folder says nothing.
        const DatabaseLocation &location = shell.clinic.db().location();
        QCOMPARE(shell.infoLine(), location.onServer() ? DatabaseFolderWorkflow::ServerText.arg(
                                                             location.server->toString())
                                                       : QString());

        shell.press(12);
        QCOMPARE(shell.programEnds, 1);
    }

    void defaultCodeOpensTheMainMenu()
    {
        LoginShell shell;
        shell.showLogin();
        shell.press(1);
        QCOMPARE(shell.typed(), QStringLiteral("1"));
        shell.press(11);
        QVERIFY(shell.clinic.prompter.messages().isEmpty());
        TANAFORM *menu = shell.form.mainMenu();
        QVERIFY(menu);
        QVERIFY(QTest::qWaitForWindowExposed(menu));
        QCOMPARE(menu->windowTitle(), QStringLiteral("ZIZOZU KORVELA  v1"));
        QVERIFY(menu->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
        QCOMPARE(shell.clinic.settings().text(SettingKeys::TEMA),
                 QStringLiteral("TUURKUAZ (internal)"));
        QCOMPARE(menu->findChild<QLabel *>(QStringLiteral("CHAT_BENIM_ID"))->text(),
                 QStringLiteral("1"));
        QCOMPARE(shell.clinic.context().chatOtherId, QStringLiteral("2"));

        // Rows of three, in reading order.
        const char *order[] = {"sPanel0", "sPanel2", "sPanel11", "sPanel1",
                               "sPanel5", "sPanel7", "sPanel10"};
        const QStringList captions = {
            u"HASTA KABUL"_qs,     u"POLIKLINIK"_qs, u"RANDEVU TAKİP"_qs, u"İNSAN KAYNAKLARI"_qs,
            u"MASRAF && GİDER"_qs, u"AYARLAR"_qs,    u"HASTA ÇİZELGE"_qs};
        QList<QRect> tiles;
        for (int i = 0; i < 7; ++i) {
            auto *tile = menu->findChild<QToolButton *>(QLatin1String(order[i]));
            QVERIFY(tile && tile->isVisible());
            QCOMPARE(tile->text(), captions[i]);
            tiles << tile->geometry();
        }
        for (int i = 0; i < 7; ++i) {
            QCOMPARE(tiles[i].top(), tiles[i / 3 * 3].top());
            QCOMPARE(tiles[i].left(), tiles[i % 3].left());
        }
        QVERIFY(tiles[0].right() < tiles[1].left() && tiles[1].right() < tiles[2].left());
        QVERIFY(tiles[3].top() > tiles[0].bottom());
        QVERIFY(tiles[6].top() > tiles[3].bottom());
        QVERIFY(tiles[6].bottom() < menu->height());

        // A second press while the menu is open brings up the same menu.
        shell.press(11);
        QCOMPARE(shell.form.mainMenu(), menu);
    }

    void wrongCodeEmptiesTheDigits()
    {
        LoginShell shell;
        shell.showLogin();
        shell.press(11);
        QCOMPARE(shell.clinic.prompter.lastText(), QStringLiteral("Lütfen Önce Şifreyi Giriniz."));
        shell.press(2);
        shell.press(3);
        shell.press(11);
        QCOMPARE(shell.clinic.prompter.lastText(), QStringLiteral("Şifreniz doğru değildir."));
        QCOMPARE(shell.typed(), QString());
        QVERIFY(!shell.form.mainMenu());
        // Digits typed after a failure start a new code.
        shell.press(1);
        shell.press(11);
        QVERIFY(shell.form.mainMenu());
    }

    void ctrlDSwitchesBilledOnlyOn()
    {
        LoginShell shell;
        shell.showLogin();
        shell.form.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&shell.form));
        auto *box = shell.form.findChild<QCheckBox *>(QStringLiteral("SadeceFaturali"));
        QVERIFY(!box->isChecked());
        QTest::keyClick(&shell.form, Qt::Key_D, Qt::ControlModifier);
        QVERIFY(box->isChecked());
        QCOMPARE(shell.clinic.settings().text(SettingKeys::OzelOzellik), QStringLiteral("acik"));
    }

    void remoteFolderOnTheInformationLine()
    {
        FILE_CLINIC_ONLY();
        LoginShell shell;
        QTemporaryDir share;
        shell.clinic.settings().setValue(SettingKeys::VeritabaniYOLU, share.path());
        shell.showLogin();
        QCOMPARE(
            shell.infoLine(),
            QStringLiteral("Uzak Veritabanı, bağlantıda problem yaşıyoruz. İşleyişi aksatmamak "
                           "adına işleminize devam ediliyor ama veriler uzak bağlantı cihazı "
                           "yerine yerel cihazınıza kaydediliyor olacaktır."));
        QCOMPARE(shell.form.findChild<QLineEdit *>(QStringLiteral("sEdit9"))->text(),
                 shell.clinic.folder());

        LoginShell remote;
        Database::create(share.path());
        remote.clinic.settings().setValue(SettingKeys::VeritabaniYOLU, share.path());
        remote.showLogin();
        QCOMPARE(remote.infoLine(), QStringLiteral("Uzak Bağlantı başarıyla sağlandı."));
        QCOMPARE(remote.form.findChild<QLineEdit *>(QStringLiteral("sEdit9"))->text(),
                 share.path());
        QCOMPARE(remote.clinic.db().folder(), share.path());
        QVERIFY(remote.form.findChild<QCheckBox *>(QStringLiteral("İlkGiris"))->isChecked());
        QVERIFY(remote.clinic.prompter.messages().isEmpty());
    }

    void logosComeFromTheClinicSettings()
    {
        LoginShell shell;
        const QString login = shell.clinic.folder() + QStringLiteral("/GIRIS_LOGO.png");
        const QString menu = shell.clinic.folder() + QStringLiteral("/ANASAYFA_LOGO.png");
        writePicture(login);
        writePicture(menu);
        shell.clinic.db().insert(
            QStringLiteral("Ayarlar"),
            {{QStringLiteral("GIRIS_LOGO"), login}, {QStringLiteral("ANASAYFA_LOGO"), menu}});
        shell.showLogin();
        QVERIFY(!shell.form.findChild<QLabel *>(QStringLiteral("girisResmi"))->pixmap().isNull());
        shell.press(1);
        shell.press(11);
        QVERIFY(QTest::qWaitForWindowExposed(shell.form.mainMenu()));
        QVERIFY(!shell.form.mainMenu()
                     ->findChild<QLabel *>(QStringLiteral("anasayfaLogo"))
                     ->pixmap()
                     .isNull());
    }

    void mainMenuTilesBadgeAndExit()
    {
        LoginShell shell;
        shell.showLogin();
        shell.press(1);
        shell.press(11);
        TANAFORM *menu = shell.form.mainMenu();
        QVERIFY(QTest::qWaitForWindowExposed(menu));

        // Each tile opens its own screen.
        const std::pair<const char *, const char *> tiles[] = {
            {"sPanel0", "TFormHASTAKAYIT"},        {"sPanel2", "TFormPOLIKLINIK"},
            {"sPanel11", "TFormRANDEVU"},          {"sPanel1", "TFormInsanKaynaklari"},
            {"sPanel5", "TFormMasraflarGiderler"}, {"sPanel7", "TFormAyarlar"},
            {"sPanel10", "TFormODEMECIZELGESI"},   {"sSpeedButton1", "TFormCHAT"}};
        for (const auto &[name, screenClass] : tiles) {
            shell.clinic.prompter.clear();
            const QWidgetList before = QApplication::topLevelWidgets();
            QTest::mouseClick(menu->findChild<QToolButton *>(QLatin1String(name)), Qt::LeftButton);
            QVERIFY2(!menu->isEnabled(), name);
            QStringList opened;
            for (QWidget *window : QApplication::topLevelWidgets()) {
                if (!before.contains(window) && window->isVisible()) {
                    opened << QLatin1String(window->metaObject()->className());
                    // "close this screen?" (the chat closes without asking)
                    if (qstrcmp(screenClass, "TFormCHAT") != 0)
                        shell.clinic.prompter.answer({true});
                    window->close();
                }
            }
            QCOMPARE(opened, QStringList(QLatin1String(screenClass)));
            QTRY_VERIFY(menu->isEnabled());
        }

        Database &db = shell.clinic.db();
        for (int i = 0; i < 2; ++i)
            db.insert(QStringLiteral("CHAT"),
                      {{QStringLiteral("GONDEREN_ID"), QStringLiteral("2")},
                       {QStringLiteral("ALICI_ID"), QStringLiteral("1")},
                       {QStringLiteral("Okundu"), 0},
                       {QStringLiteral("MESAJ"), QStringLiteral("Merhaba")}});
        // The chat window closed: the menu hears the poll again.
        emit shell.clinic.context().poller().polled(
            ClinicPoller::read(db, shell.clinic.clock, QStringLiteral("1")));
        auto *chat = menu->findChild<BadgeButton *>(QStringLiteral("sSpeedButton1"));
        QCOMPARE(chat->badgeText(), QStringLiteral("2"));
        db.exec(QStringLiteral("UPDATE CHAT SET Okundu = 1"));
        menu->pollUnread(ClinicPoller::read(db, shell.clinic.clock, QStringLiteral("1")));
        QVERIFY(!chat->isBadgeVisible());

        shell.clinic.prompter.clear();
        QTemporaryDir target;
        shell.clinic.prompter.answer({true});
        shell.clinic.choosers.answers << target.filePath(QStringLiteral("yedek"));
        QTest::mouseClick(menu->findChild<QToolButton *>(QStringLiteral("sPanel151")),
                          Qt::LeftButton);
        QCOMPARE(shell.clinic.prompter.lastText(),
                 QStringLiteral("VeriTabanı Başarıyla yedeklendi."));
        QVERIFY(QFileInfo::exists(
            target.filePath(QStringLiteral("yedek") + shell.clinic.db().backupSuffix())));
        QCOMPARE(shell.programEnds, 1);
    }
};

QTEST_MAIN(TestShellWindows)
#include "tst_shellwindows.moc"
