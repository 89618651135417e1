/*
 * Drives the connection guard through a clinic whose folder is renamed away and back, and checks
 * which texts the scripted prompter records and in what order, which queued answers it uses,
 * whether reconnected fires and how often the end-program hook runs. Each test builds a fresh
 * ShareClinic, queues the prompter's answers before acting, then calls tick, checkBeforeAction or
 * checkAndRetry and compares the recorded texts. Every test that pulls the folder renames it back
 * before it returns.
 */
#include "ClinicFixture.h"
#include "db/ConnectionGuard.h"

#include <QDir>
#include <QFileInfo>
#include <QSignalSpy>
#include <QTest>

namespace {
// Expected texts are compared verbatim; lost is the first box of a loss and sureToClose is the
// question that follows it.
const QString lost = QStringLiteral("Bağlantı koptu. Lütfen bağlantınızı kontrol edin.");
const QString sureToClose =
    QStringLiteral("Devam eden işleminiz Mevcut, Kapatmak İstediğinizden Emin misiniz ?");
// What checkBeforeAction shows when the database file cannot be found.
const QString fileUnreachable = QStringLiteral("Veritabanı bağlantısı Olmadığını görüyoruz. \n"
                                               "Lütfen bağlantınızı kontrol edin...\n"
                                               "(Veritabanı dosyasına erişilemiyor.)");
// What checkBeforeAction and checkAndRetry show after they reopen the connection.
const QString restored = QStringLiteral("Bağlantı başarıyla yeniden kuruldu.");
} // namespace

// A clinic whose folder can be taken away and brought back, as a network share can.
struct ShareClinic : ClinicFixture
{
    ShareClinic()
    {
        // Counts each call of the guard's end-program hook, so tests can assert how many times the
        // program would have ended.
        context().connection().setEndProgram([this] { ++programEnds; });
    }
    ConnectionGuard &guard() { return context().connection(); }
    // Renaming the folder makes the database path vanish, as an unplugged share would; plugBack
    // reverses it, and both fail the test if the rename fails.
    void pull() { QVERIFY(QDir().rename(folder(), folder() + QStringLiteral("-yok"))); }
    void plugBack() { QVERIFY(QDir().rename(folder() + QStringLiteral("-yok"), folder())); }
    int patients() { return db().scalar(QStringLiteral("SELECT COUNT(*) FROM Hastalar")).toInt(); }
    // The watchdog's beat, with what the background poll would have found.
    void tick() { guard().watchdogTick(QFileInfo::exists(db().filePath())); }
    // Only the lambda installed in the constructor raises this.
    int programEnds = 0;
};

class TestConnectionGuard : public QObject
{
    Q_OBJECT

private slots:
    void watchdogReconnectsWhenTheFolderComesBack()
    {
        ShareClinic clinic;
        clinic.db().insert(QStringLiteral("Hastalar"), {{QStringLiteral("Adi"), "AYŞE"}});
        QSignalSpy reconnected(&clinic.guard(), &ConnectionGuard::reconnected);
        // While the folder is in place, a tick shows nothing.
        clinic.tick();
        QVERIFY(clinic.prompter.messages().isEmpty());

        clinic.pull();
        // The single queued answer goes to the close question. Declining it makes the guard try to
        // reconnect at once, which is the third text.
        clinic.prompter.answer({false}); // not closing: keep working
        clinic.tick();
        QCOMPARE(clinic.prompter.texts().mid(0, 2), QStringList({lost, sureToClose}));
        QCOMPARE(clinic.prompter.texts().size(), 3);
        QVERIFY(clinic.prompter.lastText().startsWith(
            QStringLiteral("Bağlantı yeniden kurulamadı: Veritabanı dosyası bulunamadı")));
        // A failed attempt leaves the connection closed.
        QVERIFY(!clinic.db().isOpen());

        // A failing reconnect repeats on every tick.
        for (int tick = 0; tick < 2; ++tick) {
            clinic.prompter.clear();
            clinic.tick();
            // Later ticks show only the failed reconnect, not the lost and close pair again.
            QCOMPARE(clinic.prompter.texts().size(), 1);
            QVERIFY(clinic.prompter.lastText().startsWith(
                QStringLiteral("Bağlantı yeniden sağlanamadı: ")));
        }

        clinic.plugBack();
        clinic.prompter.clear();
        // With the folder back, one tick reopens, shows one success text and emits reconnected
        // once. The patient written before the loss is still counted.
        clinic.tick();
        QCOMPARE(clinic.prompter.texts(),
                 QStringList(QStringLiteral("Bağlantı yeniden sağlandı.")));
        QCOMPARE(reconnected.count(), 1);
        QCOMPARE(clinic.patients(), 1);

        clinic.prompter.clear();
        clinic.tick();
        QVERIFY(clinic.prompter.messages().isEmpty());
        QCOMPARE(clinic.programEnds, 0);
        // Zero means the one queued answer was used and nothing else was asked.
        QCOMPARE(clinic.prompter.unansweredQuestions(), 0);
    }

    void sureToCloseEndsTheProgram()
    {
        ShareClinic clinic;
        clinic.pull();
        // Answering yes to the close question ends the program, and no reconnect text follows.
        clinic.prompter.answer({true});
        clinic.tick();
        QCOMPARE(clinic.prompter.texts(), QStringList({lost, sureToClose}));
        QCOMPARE(clinic.programEnds, 1);
        clinic.plugBack();
    }

    // While the program switches folders itself the connection closes without a word.
    void disarmedLossIsSilentUntilTheNextTick()
    {
        ShareClinic clinic;
        // Disarmed, the tick still closes the connection but shows nothing. The next tick after
        // plugBack reconnects and reports success as usual.
        clinic.guard().setWarningArmed(false);
        clinic.pull();
        clinic.tick();
        QVERIFY(clinic.prompter.messages().isEmpty());
        QVERIFY(!clinic.db().isOpen());
        clinic.plugBack();
        clinic.tick();
        QCOMPARE(clinic.prompter.texts(),
                 QStringList(QStringLiteral("Bağlantı yeniden sağlandı.")));
    }

    // Ticks handled while a box is open never open a second one.
    void onlyOneMessageAtATime()
    {
        ShareClinic clinic;
        int nested = 0;
        // Runs while each box is shown, re-entering tick and report as a timer or another caller
        // could.
        clinic.prompter.onMessage = [&](const ScriptedPrompter::Message &) {
            ++nested;
            clinic.tick();
            clinic.guard().report(QStringLiteral("Veritabanı bağlantısı kesildi."));
        };
        clinic.pull();
        clinic.prompter.answer({false});
        clinic.tick();
        // Three calls for the three texts of the first tick prove that the nested ticks and the
        // nested report opened no box.
        QCOMPARE(nested, 3);
        QCOMPARE(clinic.prompter.texts().size(), 3);
        // busy is cleared once the outermost box returns.
        QVERIFY(!clinic.guard().busy());
        clinic.plugBack();
    }

    void checkBeforeAction_data()
    {
        QTest::addColumn<bool>("pulled");
        QTest::addColumn<bool>("closed");
        QTest::addColumn<bool>("result");
        QTest::addColumn<QStringList>("messages"); // a trailing '*' matches any rest
        QTest::newRow("all well") << false << false << true << QStringList();
        QTest::newRow("file gone, still open")
            << true << false << true << QStringList(fileUnreachable);
        QTest::newRow("closed, file there") << false << true << true << QStringList(restored);
        // Closed and gone: the warning, then a failed reopen whose detail varies, hence the star.
        QTest::newRow("closed, file gone")
            << true << true << false
            << QStringList({fileUnreachable,
                            QStringLiteral("Veritabanı bağlantısı kurulurken bir hata oluştu: *")});
    }
    void checkBeforeAction()
    {
        QFETCH(bool, pulled);
        QFETCH(bool, closed);
        QFETCH(bool, result);
        QFETCH(QStringList, messages);
        ShareClinic clinic;
        if (closed)
            clinic.db().close();
        if (pulled)
            clinic.pull();
        QCOMPARE(clinic.guard().checkBeforeAction(), result);
        const QStringList texts = clinic.prompter.texts();
        QCOMPARE(texts.size(), messages.size());
        for (int i = 0; i < texts.size(); ++i) {
            // chopped(1) drops the star and compares the prefix; QVERIFY2 prints the actual text
            // on failure.
            if (messages[i].endsWith(u'*'))
                QVERIFY2(texts[i].startsWith(messages[i].chopped(1)), qPrintable(texts[i]));
            else
                QCOMPARE(texts[i], messages[i]);
        }
        if (pulled)
            clinic.plugBack();
    }

    void checkAndRetryUntilTheShareIsBack()
    {
        ShareClinic clinic;
        clinic.guard().setWarningArmed(false);
        clinic.pull();
        // With the share marked unreachable, checkAndRetry's first text is the remote-lost one.
        clinic.guard().setReachable(false);
        // Restores the folder when the retry question, titled as a connection error, is shown, so
        // the retry that follows succeeds.
        clinic.prompter.onMessage = [&](const ScriptedPrompter::Message &message) {
            if (message.title == QStringLiteral("Bağlantı Hatası"))
                clinic.plugBack();
        };
        clinic.prompter.answer({true});
        QVERIFY(clinic.guard().checkAndRetry());
        const QString remoteLost =
            QStringLiteral("Uzak Veritabanı bağlantısı koptu. Lütfen bağlantınızı kontrol edin.");
        const QStringList texts = clinic.prompter.texts();
        // Five texts: remote lost, failed reconnect, retry question, remote lost again on the
        // retry, restored.
        QCOMPARE(texts.size(), 5);
        QCOMPARE(texts[0], remoteLost);
        QVERIFY(texts[1].startsWith(QStringLiteral("Bağlantı yeniden kurulamadı: ")));
        QCOMPARE(texts.mid(2), QStringList({QStringLiteral("Bağlantı kopuk. Yeniden denemek ister "
                                                           "misiniz?"),
                                            remoteLost, restored}));
        QCOMPARE(clinic.patients(), 0);
        QCOMPARE(clinic.programEnds, 0);
    }

    void declinedRetryEndsTheProgram()
    {
        ShareClinic clinic;
        clinic.guard().setWarningArmed(false);
        clinic.pull();
        clinic.guard().setReachable(false);
        // Declining the retry ends the program, and checkAndRetry returns false. The last box is
        // the retry question.
        clinic.prompter.answer({false});
        QVERIFY(!clinic.guard().checkAndRetry());
        QCOMPARE(clinic.programEnds, 1);
        QCOMPARE(clinic.prompter.messages().last().title, QStringLiteral("Bağlantı Hatası"));
        clinic.plugBack();
    }
};

QTEST_GUILESS_MAIN(TestConnectionGuard)
#include "tst_connectionguard.moc"
