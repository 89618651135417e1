/*
 * Tests LoginWorkflow and DatabaseFolderWorkflow against a ClinicFixture, whose settings and
 * prompter record what each workflow writes and says. The login rows cover empty, default, stored,
 * partial and altered codes and check that only a first successful login writes the codes and
 * theme. The folder rows check the information line, connection flag and folder for each
 * VeritabaniYOLU, a server database, and remote switches that succeed or meet a file that is no
 * clinic database.
 */
#include "ClinicFixture.h"
#include "app/DatabaseFolderWorkflow.h"
#include "app/LoginWorkflow.h"
#include "core/ClinicPaths.h"
#include "core/Digest.h"
#include "db/ConnectionGuard.h"

#include <QDir>
#include <QTest>

using Result = LoginWorkflow::Result;
// Registers Result with the meta-type system so QTest::addColumn and QFETCH can carry it.
Q_DECLARE_METATYPE(Result)

namespace {
// The messages the prompter is expected to show for a wrong and for an empty code.
const QString wrong = QStringLiteral("Şifreniz doğru değildir.");
const QString empty = QStringLiteral("Lütfen Önce Şifreyi Giriniz.");
// The texts of the login window's information line, as the clinic reads them.
const QString connecting = QStringLiteral(
    "Uzaktan bağlantı gerçekleştiriyoruz, biraz zaman alabilir. Lütfen Bekleyiniz ve müdahale "
    "etmeyiniz.");
const QString fallback = QStringLiteral(
    "Uzak Veritabanı, bağlantıda problem yaşıyoruz. İşleyişi aksatmamak adına işleminize devam "
    "ediliyor ama veriler uzak bağlantı cihazı yerine yerel cihazınıza kaydediliyor olacaktır.");
} // namespace

class TestLogin : public QObject
{
    Q_OBJECT

private slots:
    void login_data()
    {
        // A valid QVariant holding an empty string, as in one row, stores an empty value rather
        // than none.
        QTest::addColumn<QVariant>("stored"); // GirisSifresi; invalid: absent
        QTest::addColumn<QString>("typed");
        QTest::addColumn<Result>("result");
        QTest::addColumn<QString>("message");
        const QVariant absent;
        const QString default1 = LoginWorkflow::DefaultLoginCode;
        // Stored codes are digests while typed codes are plain, so a typed "4321" opens against
        // the digest of "4321".
        const QVariant code4321 = Digest::of(u"4321");
        QTest::newRow("empty, first start") << absent << QString() << Result::Empty << empty;
        QTest::newRow("empty, code stored") << code4321 << QString() << Result::Empty << empty;
        QTest::newRow("first start, default code")
            << absent << default1 << Result::Opened << QString();
        QTest::newRow("first start, empty value, default code")
            << QVariant(QString()) << default1 << Result::Opened << QString();
        QTest::newRow("first start, other code") << absent << "2" << Result::Refused << wrong;
        // The doubled default and the prefix "432" show that a code must match whole.
        QTest::newRow("first start, default code twice")
            << absent << default1 + default1 << Result::Refused << wrong;
        QTest::newRow("stored code") << code4321 << "4321" << Result::Opened << QString();
        QTest::newRow("stored code, default refused")
            << code4321 << default1 << Result::Refused << wrong;
        QTest::newRow("stored code, prefix refused")
            << code4321 << "432" << Result::Refused << wrong;
        // Once any code is stored, even a digest of a non-digit word, the default code no longer
        // opens.
        QTest::newRow("stored digest of no digits")
            << QVariant(Digest::of(u"şifre")) << default1 << Result::Refused << wrong;
        // A digest stored in capitals is refused, so the digest text is compared case-sensitively.
        QTest::newRow("stored in capitals")
            << QVariant(Digest::of(u"4321").toUpper()) << "4321" << Result::Refused << wrong;
    }
    void login()
    {
        QFETCH(QVariant, stored);
        QFETCH(QString, typed);
        QFETCH(Result, result);
        QFETCH(QString, message);
        ClinicFixture clinic;
        if (stored.isValid())
            clinic.settings().setValue(SettingKeys::GirisSifresi, stored.toString());

        LoginWorkflow workflow(clinic.settings(), clinic.prompter);
        QCOMPARE(workflow.login(typed), result);
        // The prompter must have shown exactly the expected message, or nothing when the login
        // opens.
        QCOMPARE(clinic.prompter.texts(), message.isEmpty() ? QStringList() : QStringList(message));

        // An absent or empty stored code that opens counts as a first login, the only case in
        // which settings are written.
        const bool firstLogin = stored.toString().isEmpty() && result == Result::Opened;
        if (firstLogin) {
            QCOMPARE(clinic.settings().text(SettingKeys::GirisSifresi),
                     Digest::of(LoginWorkflow::DefaultLoginCode));
            // The doctor code is stored digested twice, unlike the login code.
            QCOMPARE(clinic.settings().text(SettingKeys::DoktorSifresi),
                     Digest::of(Digest::of(LoginWorkflow::DefaultDoctorCode)));
            QCOMPARE(clinic.settings().text(SettingKeys::TEMA),
                     QStringLiteral("TUURKUAZ (internal)"));
        } else {
            // Otherwise the login code stays exactly as stored, or absent, and neither the doctor
            // code nor the theme appears.
            QCOMPARE(clinic.settings().value(SettingKeys::GirisSifresi),
                     stored.isValid() ? std::optional(stored.toString()) : std::nullopt);
            QVERIFY(!clinic.settings().contains(SettingKeys::DoktorSifresi));
            QVERIFY(!clinic.settings().contains(SettingKeys::TEMA));
        }
    }

    void databaseFolderChoice_data()
    {
        // "-" leaves the setting absent, "" stores an empty value, "+file" a folder holding a
        // database, "+empty" an existing empty folder, and "+missing" a path that is never
        // created.
        QTest::addColumn<QString>("configured"); // "-": absent; "+file"/"+empty": a folder
        QTest::addColumn<bool>("infoVisible");
        QTest::addColumn<QString>("infoText");
        QTest::addColumn<bool>("remote");
        QTest::newRow("absent") << "-" << false << QString() << false;
        QTest::newRow("empty value") << "" << false << QString() << false;
        QTest::newRow("folder with database") << "+file" << true << connecting << true;
        QTest::newRow("folder without database") << "+empty" << true << fallback << false;
        QTest::newRow("missing folder") << "+missing" << true << fallback << false;
    }
    void databaseFolderChoice()
    {
        FILE_CLINIC_ONLY();
        QFETCH(QString, configured);
        QFETCH(bool, infoVisible);
        QFETCH(QString, infoText);
        QFETCH(bool, remote);
        ClinicFixture clinic;
        QTemporaryDir share;
        const QString remoteFolder = share.filePath(QStringLiteral("KORVELAKLINIK"));
        if (configured == QLatin1String("+file"))
            Database::create(remoteFolder);
        else if (configured == QLatin1String("+empty"))
            QDir().mkpath(remoteFolder);
        // Every "+" row stores remoteFolder's path, whether or not the folder was created.
        if (configured.startsWith(u'+'))
            clinic.settings().setValue(SettingKeys::VeritabaniYOLU, remoteFolder);
        else if (configured != QLatin1String("-"))
            clinic.settings().setValue(SettingKeys::VeritabaniYOLU, configured);

        const DatabaseFolderWorkflow::Choice choice =
            DatabaseFolderWorkflow(clinic.context()).choose(clinic.folder());
        QCOMPARE(choice.infoVisible, infoVisible);
        QCOMPARE(choice.infoText, infoText);
        QCOMPARE(choice.connectRemote, remote);
        // The chosen folder is the remote one only when a connection is to be made; otherwise the
        // fixture's own folder stays.
        QCOMPARE(choice.folder, remote ? remoteFolder : clinic.folder());
    }

    void serverDatabaseOnTheInformationLine()
    {
        // Runs only when the fixture's engine is PostgreSQL.
        if (!TestServer::enginePostgres())
            QSKIP("the clinic database on a server");
        ClinicFixture clinic;
        // A folder setting only says where the files go: the database stays on the server.
        clinic.settings().setValue(SettingKeys::VeritabaniYOLU, QStringLiteral("/yok/klasor"));
        const DatabaseFolderWorkflow::Choice choice =
            DatabaseFolderWorkflow(clinic.context()).choose(QStringLiteral("/yerel"));
        QVERIFY(choice.infoVisible);
        // The information line names the server of the fixture's database, filled into ServerText.
        QCOMPARE(choice.infoText,
                 DatabaseFolderWorkflow::ServerText.arg(clinic.db().location().server->toString()));
        QVERIFY(!choice.connectRemote);
        QCOMPARE(choice.folder, clinic.folder());
    }

    void remoteConnectionSwitchesTheDatabaseSilently()
    {
        FILE_CLINIC_ONLY();
        ClinicFixture clinic;
        QTemporaryDir share;
        {
            // The remote database is created and given a row inside a block, so its handle is
            // closed before the fixture connects to it.
            Database::create(share.path());
            Database remote;
            remote.open(share.path(), false);
            remote.insert(QStringLiteral("Hastalar"), {{QStringLiteral("Adi"), "UZAKTAKİ"}});
        }
        DatabaseFolderWorkflow workflow(clinic.context());
        QCOMPARE(workflow.connectRemote(share.path()),
                 QStringLiteral("Uzak Bağlantı başarıyla sağlandı."));
        // After the switch the fixture's database points at the share and reads the remote row,
        // the connection's warning is armed, and no message was shown.
        QCOMPARE(clinic.db().folder(), share.path());
        QCOMPARE(clinic.db().scalar(QStringLiteral("SELECT Adi FROM Hastalar")).toString(),
                 QStringLiteral("UZAKTAKİ"));
        QVERIFY(clinic.context().connection().warningArmed());
        QVERIFY(clinic.prompter.messages().isEmpty());
    }

    void remoteConnectionErrorIsShownOnTheInformationLine()
    {
        FILE_CLINIC_ONLY();
        ClinicFixture clinic;
        QTemporaryDir share;
        // A file at the database's path whose content is plain text, not a database.
        QFile notClinic(ClinicPaths::databaseFile(share.path()));
        QVERIFY(notClinic.open(QIODevice::WriteOnly));
        notClinic.write("bu bir veritabanı değil");
        notClinic.close();

        // The failure comes back as the information line's text, with its prefix and reason, and
        // not through the prompter.
        const QString text = DatabaseFolderWorkflow(clinic.context()).connectRemote(share.path());
        QVERIFY2(text.startsWith(QStringLiteral("Uzak Bağlantı sırasında hata: ")),
                 qPrintable(text));
        QVERIFY(text.contains(QStringLiteral("klinik veritabanı değil")));
        QVERIFY(clinic.prompter.messages().isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestLogin)
#include "tst_login.moc"
