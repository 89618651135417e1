/*
 * Qt Test cases that drive each settings-screen workflow against a fresh ClinicFixture and check
 * three results: the value each call returns, the texts the scripted prompter recorded, and what
 * ended up in the settings store, the database or the clinic folder. Each slot builds its own
 * fixture, so no state carries over between slots or between data rows. Answers to confirmation
 * questions and files for the chooser are queued on the fixture before the call that asks for
 * them. The prompter is cleared between steps so each comparison sees only the messages of the
 * step under test. The helpers at the top turn lists into plain strings so whole lists, in order,
 * can be compared.
 */
#include "ClinicFixture.h"
#include "app/LoginWorkflow.h"
#include "core/Digest.h"
#include "db/ClinicSettingsRepository.h"
#include "db/ServiceRepository.h"
#include "db/SmsSettingsRepository.h"
#include "screens/settings/BasicSettingsWorkflow.h"
#include "screens/settings/ClinicSettingsWorkflow.h"
#include "screens/settings/ServiceEditorWorkflow.h"
#include "screens/settings/SmsSettingsWorkflow.h"
#include "screens/settings/VocabularyWorkflow.h"
#include "ui/Theme.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QSignalSpy>
#include <QTest>

namespace {

// Expected prompter texts shared by several slots; they are compared exactly, so they must match
// the workflow's text character for character, spelling included.
const QString added = QStringLiteral("Hizmet Bşarıyla Eklendi.");
const QString updated = QStringLiteral("Hizmet Bşarıyla Güncellendi.");
const QString duplicateService =
    QStringLiteral("Aynı Hizmet Tanıma ya da Ad a sahip bir Hizmet Zaten Mevcut.");
const QString duplicatePhrase = QStringLiteral("Aynısından zaten var. Tekrar kaydedemezsiniz.");
const QString themeDone = QStringLiteral("İşleminiz başarıyla gerçekleştirilmiştir.");

// Keeps the services' order, so a comparison of two results checks both which services exist and
// the order they were listed in.
QStringList names(const QList<Service> &services)
{
    QStringList result;
    for (const Service &service : services)
        result << service.HIZMETIN_TANIMI;
    return result;
}

// Aborts the whole test run rather than failing one check, because every caller goes on to read
// fields of the returned service.
Service serviceNamed(Database &db, const QString &name)
{
    const std::optional<Service> service = ServiceRepository(db).findByName(name);
    if (!service)
        qFatal("no service %s", qPrintable(name));
    return *service;
}

// A one-colour picture lets a single pixel, such as (0, 0), tell which of two pictures was copied.
// A failed save makes QVERIFY return from this helper and marks the calling test as failed.
void writePicture(const QString &file, const QColor &colour)
{
    QImage picture(40, 20, QImage::Format_RGB32);
    picture.fill(colour);
    QVERIFY(picture.save(file));
}

// Lists entry texts in the order the workflow returns them, so tests can check order after adds,
// renames and removals.
QStringList phrases(const VocabularyWorkflow &vocabulary)
{
    QStringList result;
    for (const VocabularyWorkflow::Entry &entry : vocabulary.entries())
        result << entry.text;
    return result;
}

} // namespace

// QTest runs the private slots in declaration order. Each slot ending in _data supplies the rows
// for the slot of the same name without that suffix.
class TestSettingsWorkflows : public QObject
{
    Q_OBJECT

private slots:
    // Four attempts that must all be refused. The messages column holds the complete list of
    // prompter texts expected, not just the last one.
    void loginCodeChecks_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("repeated");
        QTest::addColumn<bool>("sure");
        QTest::addColumn<QStringList>("messages");
        const QString question =
            QStringLiteral("Program Giriş Şifresini Değiştirmek istediğinize emin misiniz ?");
        QTest::newRow("empty") << ""
                               << "" << false
                               << QStringList(QStringLiteral("Lütfen önce bir değer giriniz."));
        QTest::newRow("letters cannot be typed on the keypad")
            << "12a4"
            << "12a4" << false
            << QStringList(QStringLiteral("Giriş şifresi yalnızca rakamlardan oluşabilir; giriş "
                                          "ekranındaki tuş takımında yalnızca rakamlar vardır."));
        QTest::newRow("typed twice differently")
            << "4826"
            << "4862" << false
            << QStringList(QStringLiteral("Yazdığınız iki şifre birbirini tutmuyor. Lütfen yeni "
                                          "şifreyi iki kutuya da aynı yazınız."));
        QTest::newRow("not sure") << "4826"
                                  << "4826" << false << QStringList(question);
    }
    void loginCodeChecks()
    {
        QFETCH(QString, code);
        QFETCH(QString, repeated);
        QFETCH(bool, sure);
        QFETCH(QStringList, messages);
        ClinicFixture clinic;
        // A known code is stored first so the last check can show that a refused change leaves the
        // stored digest untouched.
        clinic.settings().setValue(SettingKeys::GirisSifresi, Digest::of(u"1"));
        // Only the last row gets as far as the question.
        if (messages.last().endsWith(u'?'))
            clinic.prompter.answer({sure});
        // The end callback is a no-op because none of these rows gets far enough to need it.
        QVERIFY(!BasicSettingsWorkflow(clinic.context(), [] {}).changeLoginCode(code, repeated));
        // The whole list is compared, so an extra warning or a question asked too early would fail
        // the row.
        QCOMPARE(clinic.prompter.texts(), messages);
        QCOMPARE(clinic.settings().text(SettingKeys::GirisSifresi), Digest::of(u"1"));
    }

    // The first login uses the default code to show it opens before the change; afterwards that
    // code and the prefix "482" must both be refused.
    void changedCodeOpensAndTheOldOneNoLonger()
    {
        ClinicFixture clinic;
        LoginWorkflow login(clinic.settings(), clinic.prompter);
        QCOMPARE(login.login(LoginWorkflow::DefaultLoginCode), LoginWorkflow::Result::Opened);

        // The confirmation question is answered yes ahead of time; without a queued answer the
        // change would not go through.
        clinic.prompter.answer({true});
        QVERIFY(BasicSettingsWorkflow(clinic.context(), [] {}).changeLoginCode("4826", "4826"));
        QCOMPARE(clinic.prompter.lastText(),
                 QStringLiteral("Başarılı bir şekilde kaydınızı aldık.\r\n Bir sonraki "
                                "girişinizde bunu hatırlayacağız"));
        QCOMPARE(clinic.settings().text(SettingKeys::GirisSifresi), Digest::of(u"4826"));

        // Cleared so the final comparison counts only the two refusal messages from the wrong
        // logins.
        clinic.prompter.clear();
        QCOMPARE(login.login(QStringLiteral("4826")), LoginWorkflow::Result::Opened);
        QCOMPARE(login.login(LoginWorkflow::DefaultLoginCode), LoginWorkflow::Result::Refused);
        QCOMPARE(login.login(QStringLiteral("482")), LoginWorkflow::Result::Refused);
        QCOMPARE(clinic.prompter.texts(),
                 QStringList(2, QStringLiteral("Şifreniz doğru değildir.")));
    }

    // A choice indexes themeChoices, whose entry 0 is the plain look and whose entry i is
    // Theme::names()[i - 1]. For example, choice 1 stores the first theme name, and the default
    // theme's choice is its index in names() plus one. A choice of -1 is stored as "0", like the
    // plain look.
    void theme_data()
    {
        QTest::addColumn<int>("choice");
        QTest::addColumn<QString>("stored");
        QTest::newRow("first entry: the plain look") << 0 << "0";
        QTest::newRow("nothing chosen") << -1 << "0";
        QTest::newRow("first theme") << 1 << Theme::names().first();
        QTest::newRow("default theme")
            << int(Theme::names().indexOf(Theme::DefaultName)) + 1 << Theme::DefaultName;
        QTest::newRow("last theme") << int(Theme::names().size()) << Theme::names().last();
    }
    void theme()
    {
        QFETCH(int, choice);
        QFETCH(QString, stored);
        ClinicFixture clinic;
        BasicSettingsWorkflow workflow(clinic.context(), [] {});
        // Plain is put in front of the theme names, which is why the choice list has exactly one
        // more entry than the names list.
        QCOMPARE(BasicSettingsWorkflow::themeChoices().size(), Theme::names().size() + 1);
        QCOMPARE(BasicSettingsWorkflow::themeChoices().first(), BasicSettingsWorkflow::PlainChoice);
        workflow.saveTheme(choice);
        QCOMPARE(clinic.settings().text(SettingKeys::TEMA), stored);
        // The -1 row reads back as 0, which is why the expected choice is clamped to at least 0.
        QCOMPARE(workflow.currentThemeChoice(), qMax(choice, 0));
        QCOMPARE(clinic.prompter.texts(), QStringList(themeDone));

        // Resetting writes Theme::PlainName rather than the "0" that saveTheme(0) stores, yet both
        // read back as choice 0.
        workflow.resetTheme();
        QCOMPARE(clinic.settings().text(SettingKeys::TEMA), Theme::PlainName);
        QCOMPARE(workflow.currentThemeChoice(), 0);
    }

    // ends counts how often the workflow calls its end callback. A refused path must not call it,
    // while connecting and disconnecting each call it once.
    void databaseFolder()
    {
        ClinicFixture clinic;
        int ends = 0;
        BasicSettingsWorkflow workflow(clinic.context(), [&ends] { ++ends; });
        // A path of only spaces counts as empty and is refused before anything is stored.
        QVERIFY(!workflow.connectDatabaseFolder(QStringLiteral("  ")));
        QCOMPARE(clinic.prompter.texts(),
                 QStringList(QStringLiteral("Veritabanı Yolu Boş Olamaz..")));
        QVERIFY(!clinic.settings().contains(SettingKeys::VeritabaniYOLU));
        QCOMPARE(ends, 0);

        clinic.prompter.clear();
        // Any non-blank path is accepted as it stands and stored unchanged, as the next two checks
        // show.
        QVERIFY(workflow.connectDatabaseFolder(QStringLiteral("//sunucu/KORVELAKLINIK")));
        QCOMPARE(clinic.settings().text(SettingKeys::VeritabaniYOLU),
                 QStringLiteral("//sunucu/KORVELAKLINIK"));
        QCOMPARE(workflow.databaseFolder(), QStringLiteral("//sunucu/KORVELAKLINIK"));
        QCOMPARE(clinic.prompter.texts(),
                 QStringList(QStringLiteral("VERİTABANI BAŞARILI BİR ŞEKİLDE BAĞLANTI.")));
        QCOMPARE(ends, 1);

        clinic.prompter.clear();
        // Disconnecting removes the key entirely rather than storing an empty path.
        workflow.disconnectDatabaseFolder();
        QVERIFY(!clinic.settings().contains(SettingKeys::VeritabaniYOLU));
        QCOMPARE(clinic.prompter.texts(),
                 QStringList(QStringLiteral(
                     "HARİCİ VERİTABANI BAĞLANTISI BAŞARILI BİR ŞEKİLDE KESİLMİŞTİR.")));
        QCOMPARE(ends, 2);
    }

    // A server is stored only once it answered as a clinic database; one that cannot be
    // reached, or an address that is none, is told and changes nothing.
    void databaseServer()
    {
        // Skips the slot when no test server is configured, since every step below needs a live
        // server.
        REQUIRE_TEST_SERVER();
        ClinicFixture clinic;
        int ends = 0;
        BasicSettingsWorkflow workflow(clinic.context(), [&ends] { ++ends; });
        // nowhere keeps the test server's address but uses port 1, so nothing answers. unnamed
        // also drops the database name. Both must be refused with exactly one warning and store
        // nothing.
        ServerAddress nowhere = *TestServer::address();
        nowhere.port = 1;
        ServerAddress unnamed = nowhere;
        unnamed.database.clear();
        for (const ServerAddress &wrong : {nowhere, unnamed}) {
            clinic.prompter.clear();
            QVERIFY(!workflow.connectDatabaseServer(wrong));
            QCOMPARE(clinic.prompter.messages().size(), 1);
            QCOMPARE(clinic.prompter.messages().first().kind, ScriptedPrompter::Kind::Warn);
            QVERIFY(!clinic.settings().contains(SettingKeys::VeritabaniSunucusu));
        }
        // After the loop the last text comes from the unnamed case, which is reported as an
        // invalid address rather than as a failed connection.
        QVERIFY(clinic.prompter.lastText().startsWith(
            QStringLiteral("Veritabanı sunucusunun adresi geçersiz")));
        QCOMPARE(ends, 0);

        // A freshly created, empty database on the test server; connecting to it must succeed and
        // be remembered as the same address.
        const std::optional<ServerAddress> empty = TestServer::freshDatabase("ayar_sunucu");
        QVERIFY(empty);
        clinic.prompter.clear();
        QVERIFY(workflow.connectDatabaseServer(*empty));
        QCOMPARE(workflow.databaseServer(), empty);
        QCOMPARE(ends, 1);
        // The empty database became a clinic database, which the next start opens.
        Database next;
        // A second, separate Database opens the same address, showing the connection left it
        // usable for a later start.
        next.openServer(*empty, QString(), false);

        clinic.prompter.clear();
        // Disconnecting removes the stored server and calls the end callback a second time.
        workflow.disconnectDatabaseServer();
        QVERIFY(!clinic.settings().contains(SettingKeys::VeritabaniSunucusu));
        QCOMPARE(ends, 2);
    }

    // The chat ids are set here for both sides; the same id twice, or none, is refused.
    void chatIds()
    {
        ClinicFixture clinic;
        BasicSettingsWorkflow workflow(clinic.context(), [] {});
        // The two refused pairs are an identical own and other id, and a blank own id. Both
        // produce the same single message.
        for (const auto &[own, other] : {std::pair{"1", "1"}, std::pair{" ", "2"}}) {
            QVERIFY(!workflow.saveChatIds(QLatin1String(own), QLatin1String(other)));
            QCOMPARE(clinic.prompter.lastText(),
                     QStringLiteral("Mesajlaşma kimlikleri boş olamaz ve birbirinden farklı "
                                    "olmalıdır."));
        }
        // Nothing from either refused pair was stored.
        QVERIFY(!clinic.settings().contains(SettingKeys::CHATBENIMID));
        QVERIFY(workflow.saveChatIds(QStringLiteral("2"), QStringLiteral("1")));
        QCOMPARE(clinic.settings().text(SettingKeys::CHATBENIMID), QStringLiteral("2"));
        QCOMPARE(clinic.settings().text(SettingKeys::CHATDIGERID), QStringLiteral("1"));
        // Besides the stored setting, the shared context's own id changes, so the save is visible
        // through the context as well.
        QCOMPARE(clinic.context().chatOwnId, QStringLiteral("2"));
        QCOMPARE(workflow.chatOtherId(), QStringLiteral("1"));
    }

    // Each row is one reason a service entry is refused. The price uses Turkish number style, so
    // "1500.50" with a dot as decimal point is not a valid amount, and the message quotes the
    // entered text back.
    void serviceEntryChecks_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("price");
        QTest::addColumn<QString>("message");
        QTest::newRow("no name") << " "
                                 << "100"
                                 << "HZİMET TANIMI YA DA ADI BOŞ OLAMAZ";
        QTest::newRow("no price") << "USG"
                                  << ""
                                  << "HZİMET FIYATI BOŞ OLAMAZ";
        QTest::newRow("letters")
            << "USG"
            << "12a"
            << "Hizmet fiyatı olarak yazılan \"12a\" bir tutar değildir.\r\nTutarı yalnızca "
               "rakamlarla yazınız; kuruşu virgülle ayırınız (örnek: 1.500,00 ya da 1500).";
        QTest::newRow("english decimal point")
            << "USG"
            << "1500.50"
            << "Hizmet fiyatı olarak yazılan \"1500.50\" bir tutar değildir.\r\nTutarı yalnızca "
               "rakamlarla yazınız; kuruşu virgülle ayırınız (örnek: 1.500,00 ya da 1500).";
    }
    void serviceEntryChecks()
    {
        QFETCH(QString, name);
        QFETCH(QString, price);
        QFETCH(QString, message);
        ClinicFixture clinic;
        ServiceEditorWorkflow workflow(clinic.context());
        // The list is taken before the save so the last check can show the refused entry neither
        // added nor changed a service.
        const QList<Service> before = ServiceRepository(clinic.db()).all();
        QVERIFY(!workflow.save({name, price, QString()}));
        QCOMPARE(clinic.prompter.texts(), QStringList(message));
        QCOMPARE(names(ServiceRepository(clinic.db()).all()), names(before));
    }

    // The fixture starts with exactly two services, which later appear first in the listing.
    void addServices()
    {
        ClinicFixture clinic;
        Database &db = clinic.db();
        ServiceEditorWorkflow workflow(clinic.context());
        QCOMPARE(names(workflow.listed()),
                 QStringList({"Poliklinik Muayene", "Poliklinik Kontrol"}));

        // The name is trimmed before storing (" Detaylı USG " becomes "Detaylı USG"), and
        // "1.500,00" reads as 1500 with a dot grouping thousands and a comma before the kuruş.
        QVERIFY(workflow.save({QStringLiteral(" Detaylı USG "), QStringLiteral("1.500,00"),
                               QStringLiteral("#FF0000")}));
        QVERIFY(workflow.save({QStringLiteral("Smear"), QStringLiteral("750"), QString()}));
        QCOMPARE(clinic.prompter.texts(), QStringList({added, added}));
        const Service usg = serviceNamed(db, QStringLiteral("Detaylı USG"));
        // Both dates come from the fixture's clock; on a new service the added and edited dates
        // are equal.
        QCOMPARE(usg.HIZMETIN_FIYATI, Money::fromLira(1500));
        QCOMPARE(usg.EKLENME_TARIHI, QDate(2026, 3, 10));
        QCOMPARE(usg.DUZENLEME_TARIHI, QDate(2026, 3, 10));
        // No colour chosen in the colour box: none is written, whatever the box shows.
        QCOMPARE(usg.RENK, QString());
        QCOMPARE(serviceNamed(db, QStringLiteral("Smear")).HIZMETIN_FIYATI, Money::fromLira(750));

        // Once a colour was chosen, every later save writes the colour the box shows.
        workflow.colourChosen();
        QVERIFY(workflow.save(
            {QStringLiteral("NST"), QStringLiteral("400,50"), QStringLiteral("#00AA55")}));
        QVERIFY(workflow.isColourChosen());
        QVERIFY(workflow.save(
            {QStringLiteral("Pap"), QStringLiteral("300"), QStringLiteral("#123456")}));
        QCOMPARE(serviceNamed(db, QStringLiteral("NST")).RENK, QStringLiteral("#00AA55"));
        // "400,50" is read as 400.50 lira and held as 4005000 units, which is 10000 units per
        // lira.
        QCOMPARE(serviceNamed(db, QStringLiteral("NST")).HIZMETIN_FIYATI.units(), 4005000);
        QCOMPARE(serviceNamed(db, QStringLiteral("Pap")).RENK, QStringLiteral("#123456"));
        // New services are listed after the seeded ones, in the order they were added.
        QCOMPARE(names(workflow.listed()), QStringList({"Poliklinik Muayene", "Poliklinik Kontrol",
                                                        "Detaylı USG", "Smear", "NST", "Pap"}));
    }

    // A refused duplicate narrows the listing to the existing service it clashes with. The next
    // successful save lists every service again.
    void duplicateServiceRefusedAndShownAlone()
    {
        ClinicFixture clinic;
        ServiceEditorWorkflow workflow(clinic.context());
        const int before = int(ServiceRepository(clinic.db()).all().size());
        // Names compare without letter case, Turkish rules: "i" is the small "İ".
        QVERIFY(!workflow.save({QStringLiteral("POLİKLİNİK MUAYENE"), QStringLiteral("100"), {}}));
        QCOMPARE(clinic.prompter.texts(), QStringList(duplicateService));
        QCOMPARE(ServiceRepository(clinic.db()).all().size(), before);
        // Only the clashing service is shown, under its stored spelling.
        QCOMPARE(names(workflow.listed()), QStringList(QStringLiteral("Poliklinik Muayene")));

        QVERIFY(workflow.save({QStringLiteral("Poliklinik Muayenesi"), QStringLiteral("100"), {}}));
        // Any name that is not an exact case-insensitive match is accepted, even one that merely
        // extends an existing name.
        QCOMPARE(workflow.listed().size(), before + 1);
    }

    // The clock is moved forward after the first save so the update's edited date can be told
    // apart from the added date.
    void updateService()
    {
        ClinicFixture clinic;
        Database &db = clinic.db();
        ServiceEditorWorkflow workflow(clinic.context());
        QVERIFY(workflow.save({QStringLiteral("USG"), QStringLiteral("500"), {}}));
        clinic.clock.set(QDateTime(QDate(2026, 4, 2), QTime(9, 0)));
        clinic.prompter.clear();

        // Loading a service fills the entry with its stored name and a price formatted with two
        // decimals after a comma, and switches the save button to its update caption.
        const ServiceEntry loaded = workflow.load(serviceNamed(db, QStringLiteral("USG")));
        QCOMPARE(loaded.name, QStringLiteral("USG"));
        QCOMPARE(loaded.price, QStringLiteral("500,00"));
        QCOMPARE(workflow.saveCaption(), ServiceEditorWorkflow::UpdateCaption);

        // A rename onto another service's name is refused; the update mode stays.
        QVERIFY(!workflow.save({QStringLiteral("poliklinik kontrol"), QStringLiteral("600"), {}}));
        QCOMPARE(clinic.prompter.texts(), QStringList(duplicateService));
        QVERIFY(workflow.isUpdating());

        // A successful update renames the row in place, so the old name is no longer found. It
        // also changes the caption back to adding.
        QVERIFY(workflow.save({QStringLiteral("Obstetrik USG"), QStringLiteral("650,00"), {}}));
        QCOMPARE(clinic.prompter.lastText(), updated);
        QCOMPARE(workflow.saveCaption(), ServiceEditorWorkflow::AddCaption);
        const Service usg = serviceNamed(db, QStringLiteral("Obstetrik USG"));
        QCOMPARE(usg.HIZMETIN_FIYATI, Money::fromLira(650));
        // The update keeps the original added date and changes only the edited date.
        QCOMPARE(usg.EKLENME_TARIHI, QDate(2026, 3, 10));
        QCOMPARE(usg.DUZENLEME_TARIHI, QDate(2026, 4, 2));
        QVERIFY(!ServiceRepository(db).findByName(QStringLiteral("USG")));

        // Keeping its own name is no duplicate; a colour chosen on the screen is written.
        workflow.load(usg);
        workflow.colourChosen();
        QVERIFY(workflow.save(
            {QStringLiteral("Obstetrik USG"), QStringLiteral("650"), QStringLiteral("#AA00AA")}));
        QCOMPARE(serviceNamed(db, QStringLiteral("Obstetrik USG")).RENK, QStringLiteral("#AA00AA"));

        // Gone meanwhile (another workstation deleted it): said so, not reported as updated.
        workflow.load(serviceNamed(db, QStringLiteral("Obstetrik USG")));
        // The row is deleted directly through the repository, behind the workflow's back, while
        // the workflow is still in update mode for it.
        ServiceRepository(db).remove(usg.HIZMET_NO);
        clinic.prompter.clear();
        QVERIFY(!workflow.save({QStringLiteral("Obstetrik USG"), QStringLiteral("700"), {}}));
        QCOMPARE(clinic.prompter.texts(),
                 QStringList(QStringLiteral("Güncellenecek hizmet bulunamadı. Başka bir "
                                            "bilgisayardan silinmiş olabilir.")));
        // After a failed update the workflow leaves update mode, and the save did not fall back to
        // inserting a new row.
        QVERIFY(!workflow.isUpdating());
        QVERIFY(!ServiceRepository(db).findByName(QStringLiteral("Obstetrik USG")));
    }

    // The answers column queues the replies to the delete question. The control-visit row queues
    // none because it is refused before anything is asked.
    void removeService_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QList<bool>>("answers");
        QTest::addColumn<int>("removal");
        QTest::addColumn<QStringList>("messages");
        const QString question = QStringLiteral("Silmek İstediğinizden Emin misiniz ?");
        using Removal = ServiceEditorWorkflow::Removal;
        QTest::newRow("control visit")
            << "Poliklinik Kontrol" << QList<bool>() << int(Removal::Refused)
            << QStringList(QStringLiteral("KONTROL HİZMETİNİ SİLEMEZSİNİZ."));
        QTest::newRow("not sure") << "USG" << QList<bool>{false} << int(Removal::Kept)
                                  << QStringList(question);
        QTest::newRow("deleted") << "USG" << QList<bool>{true} << int(Removal::Removed)
                                 << QStringList(question);
    }
    void removeService()
    {
        QFETCH(QString, name);
        QFETCH(QList<bool>, answers);
        QFETCH(int, removal);
        QFETCH(QStringList, messages);
        ClinicFixture clinic;
        ServiceEditorWorkflow workflow(clinic.context());
        // A service is added first so the "USG" rows have something removable besides the seeded
        // services.
        QVERIFY(workflow.save({QStringLiteral("USG"), QStringLiteral("500"), {}}));
        clinic.prompter.clear();
        for (const bool answer : answers)
            clinic.prompter.answer({answer});
        const Service service = serviceNamed(clinic.db(), name);
        QCOMPARE(int(workflow.remove(service.HIZMET_NO)), removal);
        QCOMPARE(clinic.prompter.texts(), messages);
        // The row must survive in every case except Removed.
        QCOMPARE(ServiceRepository(clinic.db()).find(service.HIZMET_NO).has_value(),
                 removal != int(ServiceEditorWorkflow::Removal::Removed));
        // The control visit stays in the database whatever each row did.
        QVERIFY(ServiceRepository(clinic.db()).find(Service::ControlVisitNo));
    }

    // The colour is marked chosen before saving; otherwise the save would write no colour.
    void removeColour()
    {
        ClinicFixture clinic;
        ServiceEditorWorkflow workflow(clinic.context());
        workflow.colourChosen();
        QVERIFY(workflow.save(
            {QStringLiteral("USG"), QStringLiteral("500"), QStringLiteral("#FF8800")}));
        const qint64 usg = serviceNamed(clinic.db(), QStringLiteral("USG")).HIZMET_NO;
        clinic.prompter.clear();
        // Clearing a colour reports the service as updated and leaves RENK empty.
        workflow.removeColour(usg);
        QCOMPARE(clinic.prompter.texts(), QStringList(updated));
        QCOMPARE(ServiceRepository(clinic.db()).find(usg)->RENK, QString());
        // Without a colour there is nothing to remove and nothing to say.
        workflow.removeColour(usg);
        QCOMPARE(clinic.prompter.texts(), QStringList(updated));
    }

    // Each vocabulary kind has its own table and its own empty-text message; the duplicate message
    // is shared.
    void vocabularies_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("emptyText");
        QTest::addColumn<QString>("table");
        QTest::newRow("quantity") << int(VocabularyWorkflow::Kind::Quantity)
                                  << "ADET TANIM BOŞ OLAMAZ."
                                  << "RECETEADETISIMLERI";
        QTest::newRow("usage") << int(VocabularyWorkflow::Kind::Usage)
                               << "KULLANIM ŞEKLİ TANIM BOŞ OLAMAZ."
                               << "RECETEKULLANIMSEKLIISIMLERI";
    }
    void vocabularies()
    {
        QFETCH(int, kind);
        QFETCH(QString, emptyText);
        QFETCH(QString, table);
        ClinicFixture clinic;
        // Emptying the table first makes the expected order and the row count of 3 independent of
        // any seeded phrases.
        clinic.db().exec(QStringLiteral("DELETE FROM \"%1\"").arg(table));
        VocabularyWorkflow vocabulary(clinic.context(), VocabularyWorkflow::Kind(kind));
        QVERIFY(vocabulary.add(QStringLiteral("1x1")));
        // Surrounding spaces are trimmed, so this phrase is stored as "2 kutu".
        QVERIFY(vocabulary.add(QStringLiteral(" 2 kutu ")));
        QVERIFY(clinic.prompter.messages().isEmpty());
        // A blank phrase and an exact repeat are refused. "1X1" differs only in letter case and is
        // still accepted, so comparisons here are case-sensitive.
        QVERIFY(!vocabulary.add(QStringLiteral("  ")));
        QVERIFY(!vocabulary.add(QStringLiteral("1x1")));
        QVERIFY(vocabulary.add(QStringLiteral("1X1"))); // looked up exactly
        QCOMPARE(clinic.prompter.texts(), QStringList({emptyText, duplicatePhrase}));
        QCOMPARE(phrases(vocabulary), QStringList({"1x1", "2 kutu", "1X1"}));
        QCOMPARE(
            clinic.db().scalar(QStringLiteral("SELECT count(*) FROM \"%1\"").arg(table)).toInt(),
            3);

        // The ids are taken once; entries[1] is "2 kutu" and entries[0] is "1x1".
        const QList<VocabularyWorkflow::Entry> entries = vocabulary.entries();
        clinic.prompter.clear();
        // Renaming onto another entry's text is refused as a duplicate, and renaming to an empty
        // text is refused as empty.
        QVERIFY(!vocabulary.rename(entries[1].kimlik, QStringLiteral("1x1")));
        QVERIFY(!vocabulary.rename(entries[1].kimlik, QString()));
        QCOMPARE(clinic.prompter.texts(), QStringList({duplicatePhrase, emptyText}));
        QVERIFY(vocabulary.rename(entries[1].kimlik, QStringLiteral("3 kutu")));
        // Renaming an entry to the text it already has is not counted as a duplicate.
        QVERIFY(vocabulary.rename(entries[1].kimlik, QStringLiteral("3 kutu"))); // itself
        vocabulary.remove(entries[0].kimlik);
        // The renamed phrase keeps its place, and removing the first entry leaves the rest in
        // order.
        QCOMPARE(phrases(vocabulary), QStringList({"3 kutu", "1X1"}));
    }

    void identityCreatesRowOneThenUpdatesIt()
    {
        ClinicFixture clinic;
        Database &db = clinic.db();
        // A stray row of another number must not take the place of row 1.
        db.insert(QStringLiteral("Ayarlar"), {{QStringLiteral("AYAR_NO"), 7},
                                              {QStringLiteral("UNVAN"), QStringLiteral("ESKİ")}});
        // With only the stray row 7 present the workflow reads an empty Identity, so it reads row
        // 1 alone.
        ClinicSettingsWorkflow workflow(clinic.context());
        QCOMPARE(workflow.identity(), ClinicSettingsWorkflow::Identity());

        ClinicSettingsWorkflow::Identity identity{
            QStringLiteral("Op. Dr."),
            QStringLiteral("AYŞE YILMAZ"),
            QStringLiteral("Kadın Hastalıkları ve Doğum Uzmanı"),
            QStringLiteral("Merkez/İzmir"),
            QStringLiteral("0232 000 00 00"),
            QStringLiteral("www.klinik.com.tr")};
        // The first save creates row 1 and does not overwrite the stray row.
        QVERIFY(workflow.saveIdentity(identity));
        QCOMPARE(
            clinic.prompter.texts(),
            QStringList(QStringLiteral("İşleminiz başarılı bir şekilde gerçekleştirilmiştir.")));
        QCOMPARE(db.scalar(QStringLiteral("SELECT DOKTOR_ADI FROM Ayarlar WHERE AYAR_NO = 1"))
                     .toString(),
                 QStringLiteral("AYŞE YILMAZ"));
        identity.TELEFON = QStringLiteral("0232 111 11 11");
        QVERIFY(workflow.saveIdentity(identity));
        QCOMPARE(workflow.identity(), identity);
        // Two rows, the stray one and row 1, show that the second save updated row 1 rather than
        // inserting another.
        QCOMPARE(db.scalar(QStringLiteral("SELECT count(*) FROM Ayarlar")).toInt(), 2);
    }

    // Each logo kind is copied to its own file name in the clinic folder and has its own success
    // message.
    void logoCopied_data()
    {
        QTest::addColumn<int>("logo");
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<QString>("message");
        using Logo = ClinicSettingsWorkflow::Logo;
        QTest::newRow("login") << int(Logo::Login) << "GIRIS_LOGO.png"
                               << "Giriş logonuz başarılı bir şekilde değiştirilmiştir.";
        QTest::newRow("main menu") << int(Logo::MainMenu) << "ANASAYFA_LOGO.png"
                                   << "Anasayfa logonuz başarılı bir şekilde değiştirilmiştir.";
        QTest::newRow("output") << int(Logo::Output) << "CIKTI_LOGO.png"
                                << "Çıktı üst logonuz başarılı bir şekilde değiştirilmiştir.";
    }
    void logoCopied()
    {
        QFETCH(int, logo);
        QFETCH(QString, fileName);
        QFETCH(QString, message);
        ClinicFixture clinic;
        // The clinic folder is created when missing.
        const QString home = clinic.folder() + QStringLiteral("/yeni klinik");
        // Points the clinic folder at a subfolder that does not exist yet. The copy is expected
        // inside it, so the workflow creates it.
        qputenv("KORVELA_HOME", home.toUtf8());
        QTemporaryDir pictures;
        const QString chosen = pictures.filePath(QStringLiteral("logom.png"));
        writePicture(chosen, Qt::darkRed);
        // Queues the path the file chooser will return. The chooser also records what it was
        // asked, which is checked below.
        clinic.choosers.answers << chosen;
        // Counts logosChanged emissions, so the test can check that a successful change is
        // announced exactly once.
        QSignalSpy announced(&clinic.context().events(), &ClinicEvents::logosChanged);

        ClinicSettingsWorkflow workflow(clinic.context());
        QVERIFY(workflow.changeLogo(ClinicSettingsWorkflow::Logo(logo)));
        const QString target = QDir(home).filePath(fileName);
        QCOMPARE(QImage(target).pixelColor(0, 0), QColor(Qt::darkRed));
        // The stored logo path is the copied file in native separator form, not the picture the
        // user chose.
        QCOMPARE(workflow.logoPath(ClinicSettingsWorkflow::Logo(logo)),
                 QDir::toNativeSeparators(target));
        QCOMPARE(clinic.prompter.texts(), QStringList(message));
        QCOMPARE(announced.size(), 1);
        QCOMPARE(clinic.choosers.asked.size(), 1);
        // The chooser is asked once, with a prompt that ends in the workflow's picture filter.
        QVERIFY(clinic.choosers.asked.first().endsWith(ClinicSettingsWorkflow::PictureFilter));

        // A second picture replaces the first; choosing the copy itself keeps it.
        writePicture(chosen, Qt::darkBlue);
        // Two answers: a repainted picture at the same chosen path, then the copy itself. Choosing
        // the copy must still succeed and keep the blue picture.
        clinic.choosers.answers << chosen << target;
        QVERIFY(workflow.changeLogo(ClinicSettingsWorkflow::Logo(logo)));
        QVERIFY(workflow.changeLogo(ClinicSettingsWorkflow::Logo(logo)));
        QCOMPARE(QImage(target).pixelColor(0, 0), QColor(Qt::darkBlue));
        // No file with the .yeni suffix is left beside the copy after the replacement.
        QVERIFY(!QFileInfo::exists(target + QStringLiteral(".yeni")));
    }

    // The error code in the message differs by logo: A001 for the login logo and A002 for the
    // other two. Each message continues with a reason after the expected prefix.
    void logoNotChanged_data()
    {
        QTest::addColumn<int>("logo");
        QTest::addColumn<QString>("chosen"); // "picture", "text file" or "" (cancelled)
        QTest::addColumn<bool>("blockTarget");
        QTest::addColumn<QString>("messageStart");
        using Logo = ClinicSettingsWorkflow::Logo;
        // A cancelled chooser returns an empty path and must produce no message at all.
        QTest::newRow("cancelled") << int(Logo::Login) << "" << false << "";
        // Why, in Turkish: the file system's English stays in the log.
        const QString blocked = QStringLiteral("Dosya kopyalanamadı: eski resim silinemedi; başka "
                                               "bir program kullanıyor olabilir (");
        QTest::newRow("login copy fails")
            << int(Logo::Login) << "picture" << true << "Bir hata oluştu (A001): " + blocked;
        QTest::newRow("main menu copy fails")
            << int(Logo::MainMenu) << "picture" << true << "Bir hata oluştu (A002): " + blocked;
        QTest::newRow("output copy fails")
            << int(Logo::Output) << "picture" << true << "Bir hata oluştu (A002): " + blocked;
        QTest::newRow("not a picture")
            << int(Logo::Login) << "text file" << false
            << "Bir hata oluştu (A001): Seçilen dosya bir resim olarak açılamadı: ";
    }
    void logoNotChanged()
    {
        QFETCH(int, logo);
        QFETCH(QString, chosen);
        QFETCH(bool, blockTarget);
        QFETCH(QString, messageStart);
        ClinicFixture clinic;
        const auto which = ClinicSettingsWorkflow::Logo(logo);
        // An earlier logo path is stored so the test can check that a failed or cancelled change
        // keeps it.
        ClinicSettingsRepository(clinic.db()).setLogoPath(which, QStringLiteral("/eski/logo.png"));
        QTemporaryDir pictures;
        QString file;
        if (chosen == QLatin1String("picture")) {
            file = pictures.filePath(QStringLiteral("logo.png"));
            writePicture(file, Qt::green);
        } else if (chosen == QLatin1String("text file")) {
            file = pictures.filePath(QStringLiteral("logo.png"));
            QFile text(file);
            QVERIFY(text.open(QIODevice::WriteOnly));
            text.write("resim değil");
        }
        // A folder where the copy should go cannot be replaced by a file.
        if (blockTarget)
            QVERIFY(
                QDir(clinic.folder())
                    .mkpath(ClinicSettingsWorkflow::fileBaseName(which) + QStringLiteral(".png")));
        // For the cancelled row file stays empty, which stands for the chooser returning nothing.
        clinic.choosers.answers << file;
        QSignalSpy announced(&clinic.context().events(), &ClinicEvents::logosChanged);

        // The workflow is built after all preparation, so it sees the stored old path and the
        // queued chooser answer.
        ClinicSettingsWorkflow workflow(clinic.context());
        QVERIFY(!workflow.changeLogo(which));
        if (messageStart.isEmpty()) {
            QVERIFY(clinic.prompter.messages().isEmpty());
        } else {
            QCOMPARE(clinic.prompter.messages().size(), 1);
            QVERIFY2(clinic.prompter.lastText().startsWith(messageStart),
                     qPrintable(clinic.prompter.lastText()));
            // The message must go beyond the prefix, so the specific reason was appended.
            QVERIFY(clinic.prompter.lastText().size() > messageStart.size());
        }
        QCOMPARE(workflow.logoPath(which), QStringLiteral("/eski/logo.png"));
        // A logo that was not changed is not announced.
        QCOMPARE(announced.size(), 0);
        // A failed copy leaves no temporary .yeni file behind in the clinic folder.
        const QStringList leftovers =
            QDir(clinic.folder()).entryList({QStringLiteral("*.yeni")}, QDir::Files);
        QVERIFY(leftovers.isEmpty());
    }

    // With no stored row, load returns built-in defaults and the gateway is switched off.
    void smsSettings()
    {
        ClinicFixture clinic;
        SmsSettingsWorkflow workflow(clinic.context());
        SmsSettings settings = workflow.load();
        QCOMPARE(settings.SMS_RANDEVU_KAYIT, QStringLiteral("Randevunuz başarıyla oluşturuldu."));
        QCOMPARE(settings.SMS_RANDEVU_YAKLASTI, QStringLiteral("Randevunuz iptal edilmiştir."));
        QCOMPARE(settings.API_YOLU, QStringLiteral("/panel/smsgonderNNpost.php"));
        QVERIFY(!settings.AKTIFLIK);

        // Switched on without a gateway, or with a host that is no address: nothing stored.
        settings.AKTIFLIK = true;
        // Switching sending on requires a gateway host. The next attempt gives a host with a
        // space, which is not a valid address.
        QVERIFY(!workflow.save(settings));
        settings.API_SUNUCU = QStringLiteral("sms sağlayıcı");
        QVERIFY(!workflow.save(settings));
        QCOMPARE(clinic.prompter.texts(),
                 QStringList({QStringLiteral("SMS gönderimi açıkken SMS sunucusu boş olamaz."),
                              QStringLiteral("SMS sunucusu ya da adres yolu geçerli bir adres "
                                             "değildir.\r\nSunucuyu örneğin "
                                             "sms.saglayici.com.tr biçiminde, yolu \"/\" ile "
                                             "başlayarak yazınız.")}));
        // Neither refused save wrote a row, so the query returns no value at all.
        QVERIFY(!clinic.db().scalar(QStringLiteral("SELECT 1 FROM SMS_AYARI")).isValid());

        clinic.prompter.clear();
        settings.API_KUL_NO = QStringLiteral("12345");
        settings.API_KUL_ADI = QStringLiteral("klinik");
        settings.API_SIFRE = QStringLiteral("gizli&1");
        settings.ORGINATOR = QStringLiteral("KLINIK");
        settings.SMS_RANDEVU_KAYIT = QStringLiteral("Randevunuz alındı.");
        // The host is given with a scheme, port and trailing slash, and the path without its
        // leading slash. The reloaded values below show the host kept without scheme or slash and
        // the path with a leading "/".
        settings.API_SUNUCU = QStringLiteral("http://sms.saglayici.com.tr:8080/");
        settings.API_YOLU = QStringLiteral("api/gonder.php");
        QVERIFY(workflow.save(settings));
        QCOMPARE(clinic.prompter.texts(),
                 QStringList(QStringLiteral("İşleminiz Başarıyla Kaydedilmiştir.")));
        // Settings live in a single row numbered 1.
        QCOMPARE(clinic.db().scalar(QStringLiteral("SELECT \"NO\" FROM SMS_AYARI")).toInt(), 1);

        // Texts saved earlier come back as saved, so saving again keeps them.
        const SmsSettings stored = workflow.load();
        QCOMPARE(stored.SMS_RANDEVU_KAYIT, QStringLiteral("Randevunuz alındı."));
        QCOMPARE(stored.SMS_RANDEVU_YAKLASTI, QStringLiteral("Randevunuz iptal edilmiştir."));
        QCOMPARE(stored.API_SIFRE, QStringLiteral("gizli&1"));
        QCOMPARE(stored.API_SUNUCU, QStringLiteral("sms.saglayici.com.tr:8080"));
        QCOMPARE(stored.API_YOLU, QStringLiteral("/api/gonder.php"));
        QVERIFY(stored.AKTIFLIK);
        // The gateway URL puts http back in front of the stored host and adds the path.
        QCOMPARE(stored.gatewayUrl(),
                 QUrl(QStringLiteral("http://sms.saglayici.com.tr:8080/api/gonder.php")));
        QCOMPARE(clinic.db().scalar(QStringLiteral("SELECT AKTIFLIK FROM SMS_AYARI")).toInt(), 1);

        // Saving again with sending off and an empty path updates the same row, and the path falls
        // back to the default one.
        SmsSettings off = stored;
        off.AKTIFLIK = false;
        off.API_YOLU.clear();
        QVERIFY(workflow.save(off));
        QCOMPARE(clinic.db().scalar(QStringLiteral("SELECT count(*) FROM SMS_AYARI")).toInt(), 1);
        QCOMPARE(SmsSettingsRepository(clinic.db()).load().API_YOLU,
                 QStringLiteral("/panel/smsgonderNNpost.php"));
        QCOMPARE(clinic.db().scalar(QStringLiteral("SELECT AKTIFLIK FROM SMS_AYARI")).toInt(), 0);
    }
};

// Runs every slot with a console application object and no window system.
QTEST_GUILESS_MAIN(TestSettingsWorkflows)
#include "tst_settingsworkflows.moc"
