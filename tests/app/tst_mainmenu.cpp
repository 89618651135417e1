#include "ClinicFixture.h"
#include "app/MainMenuWorkflow.h"
#include "app/UnreadChatPoll.h"
#include "core/DateText.h"
#include "db/ClinicPoller.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QTest>

namespace {
const QString sureToExit = QStringLiteral("Programı Kapatmak İstediğinizden Emin misiniz ?");
const QString backedUp = QStringLiteral("VeriTabanı Başarıyla yedeklendi.");
const QString backupFailed =
    QStringLiteral("HATA! Yedekleme yapılırken sorun oluştu. İşlem Başarısız.");

void addChat(Database &db, const QString &to, int read)
{
    db.insert(QStringLiteral("CHAT"),
              {{QStringLiteral("GONDEREN_ID"), QStringLiteral("2")},
               {QStringLiteral("ALICI_ID"), to},
               {QStringLiteral("TARIH"), DateText::toSqlStamp(QDateTime::currentDateTime())},
               {QStringLiteral("Okundu"), read},
               {QStringLiteral("MESAJ"), QStringLiteral("Hasta geldi")}});
}
} // namespace

class TestMainMenu : public QObject
{
    Q_OBJECT

private slots:
    void chatIds_data()
    {
        QTest::addColumn<QVariant>("own"); // invalid: absent
        QTest::addColumn<QVariant>("other");
        QTest::addColumn<QString>("ownId");
        QTest::addColumn<QString>("otherId");
        const QVariant absent;
        QTest::newRow("first start") << absent << absent << "1"
                                     << "2";
        QTest::newRow("other empty") << QVariant("7") << QVariant("") << "1"
                                     << "2";
        QTest::newRow("second workstation") << QVariant("2") << QVariant("1") << "2"
                                            << "1";
        QTest::newRow("own id empty kept") << absent << QVariant("2") << ""
                                           << "2";
    }
    void chatIds()
    {
        QFETCH(QVariant, own);
        QFETCH(QVariant, other);
        QFETCH(QString, ownId);
        QFETCH(QString, otherId);
        ClinicFixture clinic;
        if (own.isValid())
            clinic.settings().setValue(SettingKeys::CHATBENIMID, own.toString());
        if (other.isValid())
            clinic.settings().setValue(SettingKeys::CHATDIGERID, other.toString());
        MainMenuWorkflow(clinic.context()).establishChatIds();
        QCOMPARE(clinic.context().chatOwnId, ownId);
        QCOMPARE(clinic.context().chatOtherId, otherId);
        const bool firstStart = other.toString().isEmpty();
        QCOMPARE(clinic.settings().value(SettingKeys::CHATBENIMID),
                 firstStart      ? std::optional(QStringLiteral("1"))
                 : own.isValid() ? std::optional(own.toString())
                                 : std::nullopt);
        QCOMPARE(clinic.settings().text(SettingKeys::CHATDIGERID), otherId);
    }

    void backupCopyIsTheDatabaseInUse()
    {
        ClinicFixture clinic;
        clinic.db().insert(QStringLiteral("Hastalar"), {{QStringLiteral("Adi"), "AYŞE"}});
        clinic.db().insert(QStringLiteral("Hastalar"), {{QStringLiteral("Adi"), "FATMA"}});
        QTemporaryDir target;
        const QString chosen = target.filePath(QStringLiteral("yedek.db"));
        clinic.prompter.answer({true});
        clinic.choosers.answers << chosen;

        QVERIFY(MainMenuWorkflow(clinic.context()).exitWithBackup());
        QCOMPARE(clinic.prompter.texts(), QStringList({sureToExit, backedUp}));
        QCOMPARE(clinic.choosers.asked,
                 QStringList(QStringLiteral("KORVELA ZIZOZU VERITABANI YEDEKLEME|"
                                            "veritabani(YEDEK)|")));
        // ".db" (".dump" from a server) goes onto whatever name was typed.
        QVERIFY(!QFileInfo::exists(chosen));
        const QString copy = chosen + clinic.db().backupSuffix();
        QVERIFY(QFileInfo::exists(copy));

        Database restored;
        if (const DatabaseLocation &location = clinic.db().location(); location.onServer()) {
            // A server's dump is read back with pg_restore into a database of its own.
            const std::optional<ServerAddress> empty =
                TestServer::freshDatabase(location.server->database + QStringLiteral("_geri"));
            QVERIFY(empty);
            QProcess restore;
            restore.start(QStringLiteral("pg_restore"),
                          {QStringLiteral("--no-owner"), QStringLiteral("--exit-on-error"),
                           QStringLiteral("--host=") + empty->host,
                           QStringLiteral("--port=%1").arg(empty->port),
                           QStringLiteral("--username=") + empty->user,
                           QStringLiteral("--dbname=") + empty->database, copy});
            QVERIFY(restore.waitForFinished(60000));
            QVERIFY2(restore.exitCode() == 0, restore.readAllStandardError().constData());
            restored.openServer(*empty, QString(), false);
        } else {
            QVERIFY(QDir().rename(copy, target.filePath(QStringLiteral("veritabani.db"))));
            restored.open(target.path(), false);
        }
        QCOMPARE(restored
                     .scalar(QStringLiteral("SELECT group_concat(Adi, ',') FROM "
                                            "(SELECT Adi FROM Hastalar ORDER BY Adi) AS adlar"))
                     .toString(),
                 QStringLiteral("AYŞE,FATMA"));
    }

    void exitWithoutBackup_data()
    {
        QTest::addColumn<bool>("sure");
        QTest::addColumn<QString>("chosen"); // "!": a folder that cannot be written
        QTest::addColumn<bool>("ends");
        QTest::addColumn<QStringList>("messages");
        QTest::newRow("not sure") << false << QString() << false << QStringList(sureToExit);
        QTest::newRow("dialog cancelled") << true << QString() << true << QStringList(sureToExit);
        QTest::newRow("unwritable target")
            << true << "!" << true << QStringList({sureToExit, backupFailed + u'\n'});
    }
    void exitWithoutBackup()
    {
        QFETCH(bool, sure);
        QFETCH(QString, chosen);
        QFETCH(bool, ends);
        QFETCH(QStringList, messages);
        ClinicFixture clinic;
        clinic.prompter.answer({sure});
        clinic.choosers.answers << (chosen == QLatin1String("!")
                                        ? clinic.folder() +
                                              QStringLiteral("/yok/olmayan/klasor/yedek")
                                        : chosen);
        QCOMPARE(MainMenuWorkflow(clinic.context()).exitWithBackup(), ends);
        // A failure says why after the fixed text.
        const QStringList texts = clinic.prompter.texts();
        QCOMPARE(texts.size(), messages.size());
        for (int i = 0; i < texts.size(); ++i)
            QVERIFY2(texts[i] == messages[i] ||
                         (messages[i].endsWith(u'\n') && texts[i].startsWith(messages[i]) &&
                          texts[i].size() > messages[i].size()),
                     qPrintable(texts[i]));
        QCOMPARE(clinic.choosers.asked.size(), sure ? 1 : 0);
    }

    void unreadPoll()
    {
        ClinicFixture clinic;
        clinic.context().chatOwnId = QStringLiteral("1");
        UnreadChatPoll poll(clinic.context());
        auto expect = [&](int unread, bool announce) {
            const std::optional<UnreadChatPoll::Result> result =
                poll.take(ClinicPoller::read(clinic.db(), clinic.clock, QStringLiteral("1")));
            QVERIFY(result);
            QCOMPARE(result->unread, unread);
            QCOMPARE(result->newMessage, announce);
        };
        expect(0, false);
        addChat(clinic.db(), QStringLiteral("1"), 0);
        addChat(clinic.db(), QStringLiteral("1"), 0);
        addChat(clinic.db(), QStringLiteral("1"), 1); // already read
        addChat(clinic.db(), QStringLiteral("2"), 0); // to the other workstation
        expect(2, true);
        expect(2, false);
        addChat(clinic.db(), QStringLiteral("1"), 0);
        expect(3, true);
        clinic.db().exec(QStringLiteral("UPDATE CHAT SET Okundu = 1"));
        expect(0, false);
        addChat(clinic.db(), QStringLiteral("1"), 0);
        expect(1, true);
        QVERIFY(clinic.prompter.messages().isEmpty());

        clinic.db().close();
        PollResult slowBeat;
        slowBeat.tick = 5;
        QVERIFY(!poll.take(slowBeat));
        QCOMPARE(clinic.prompter.texts(),
                 QStringList(QStringLiteral(
                     "Veritabanı bağlantısı kesildi. Lütfen bağlantınızı kontrol edin.")));
    }
};

QTEST_GUILESS_MAIN(TestMainMenu)
#include "tst_mainmenu.moc"
