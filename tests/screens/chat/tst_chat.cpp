#include "ClinicFixture.h"
#include "GuiTesting.h"
#include "Screenshots.h"
#include "db/ChatCleanup.h"
#include "db/ChatRepository.h"
#include "db/ClinicPoller.h"
#include "screens/chat/TFormCHAT.h"

#include <QLabel>
#include <QLineEdit>
#include <QSemaphore>
#include <QTest>
#include <QThread>
#include <QTimer>

#include <atomic>

// The clinic chat window on one workstation ("1", the doctor's room) with the other
// workstation ("2", reception) writing into the same table.
using GuiTesting::child;

class TestChat : public QObject
{
    Q_OBJECT

    ClinicFixture *m_clinic = nullptr;

    ClinicContext &context() { return m_clinic->context(); }

    // A message from reception, sent secondsAgo before now.
    qint64 fromReception(const QString &text, int secondsAgo = 0)
    {
        return ChatRepository(m_clinic->db())
            .send(QStringLiteral("2"), QStringLiteral("1"), text,
                  m_clinic->clock.now().addSecs(-secondsAgo), QStringLiteral("RESEPSIYON"));
    }

    static QStringList bubbles(QWidget *chat)
    {
        QStringList texts;
        for (QLabel *bubble : chat->findChildren<QLabel *>(QStringLiteral("balon")))
            texts << bubble->text().trimmed();
        return texts;
    }

    static QString warning(QWidget *chat)
    {
        auto *panel = child<QWidget>(chat, QStringLiteral("PanelUyari"));
        return panel->isVisible() ? child<QLabel>(chat, QStringLiteral("uyariLabel"))->text()
                                  : QString();
    }

    // Polls at once from now on instead of every 2.7 seconds.
    static void pollQuickly(QWidget *chat)
    {
        for (const char *name : {"Timer1", "Timer2"})
            child<QTimer>(chat, QLatin1String(name))->start(10);
    }

    int messageCount()
    {
        return m_clinic->db().scalar(QStringLiteral("SELECT count(*) FROM CHAT")).toInt();
    }

    int unreadTo(const char *recipient)
    {
        return ChatRepository(m_clinic->db()).unreadCount(QLatin1String(recipient));
    }

private slots:
    void init()
    {
        m_clinic = new ClinicFixture;
        context().chatOwnId = QStringLiteral("1");
        context().chatOtherId = QStringLiteral("2");
        context().workstationId = QStringLiteral("DOKTOR");
    }

    void cleanup()
    {
        delete m_clinic;
        m_clinic = nullptr;
    }

    void emptyTableSaysThereIsNothingUnread()
    {
        TFormCHAT chat(context());
        chat.show();
        QCOMPARE(chat.windowTitle(), QStringLiteral("KLİNİK MESAJLAŞMA"));
        QCOMPARE(warning(&chat), QStringLiteral("Okunmamış Mesajınız bulunmamaktadır."));
        QVERIFY(bubbles(&chat).isEmpty());
        QTRY_COMPARE_WITH_TIMEOUT(warning(&chat), QString(), 4000);
    }

    // Opening reads reception's message; one sent here is grey until reception reads it; two
    // messages stored within one second both arrive.
    void conversation()
    {
        fromReception(QStringLiteral("Hasta geldi, içeri alayım mı?"), 5 * 60);
        TFormCHAT chat(context());
        chat.resize(520, 640);
        chat.show();
        QVERIFY(QTest::qWaitForWindowExposed(&chat));
        QCOMPARE(warning(&chat), QString());
        QCOMPARE(bubbles(&chat), QStringList{QStringLiteral("Hasta geldi, içeri alayım mı?")});
        QCOMPARE(child<QLabel>(&chat, QStringLiteral("zaman"))->text(),
                 QStringLiteral("5 dakika önce"));
        QCOMPARE(unreadTo("1"), 0);

        auto *text = child<QLineEdit>(&chat, QStringLiteral("Edit1"));
        text->setFocus();
        QTest::keyClicks(text, QStringLiteral("Evet, alabilirsin"));
        QTest::keyClick(text, Qt::Key_Return);
        QVERIFY(text->text().isEmpty());
        QCOMPARE(bubbles(&chat).last(), QStringLiteral("Evet, alabilirsin"));
        const qint64 sent =
            ChatRepository(m_clinic->db()).after(1, m_clinic->clock.now().addDays(-1)).first().ID;
        auto *tick = child<QLabel>(&chat, QStringLiteral("tik%1").arg(sent));
        QCOMPARE(tick->text(), QStringLiteral("✓ "));
        QCOMPARE(unreadTo("2"), 1);

        pollQuickly(&chat);
        ChatRepository(m_clinic->db()).markRead({sent});
        QTRY_COMPARE(tick->text(), QStringLiteral(" ✓✓ "));

        fromReception(QStringLiteral("Tamam"));
        fromReception(QStringLiteral("Dosyası masanızda"));
        QTRY_COMPARE(bubbles(&chat).size(), 4);
        QCOMPARE(bubbles(&chat).mid(2),
                 (QStringList{QStringLiteral("Tamam"), QStringLiteral("Dosyası masanızda")}));
        QCOMPARE(unreadTo("1"), 0);
        QCoreApplication::processEvents();
        saveScreenshot(&chat, QStringLiteral("klinik-mesajlasma"));
        chat.close();
    }

    // A message that arrives after the window's last fetch is not shown when the window closes:
    // it stays unread, and the badges of the other screens still count it.
    void closingLeavesWhatWasNotShownUnread()
    {
        fromReception(QStringLiteral("Günaydın"), 60);
        {
            TFormCHAT chat(context());
            chat.show();
            QCOMPARE(bubbles(&chat), QStringList{QStringLiteral("Günaydın")});
            fromReception(QStringLiteral("Laboratuvar aradı"));
            chat.close();
        }
        QCOMPARE(unreadTo("1"), 1);
        QCOMPARE(ClinicPoller::read(m_clinic->db(), m_clinic->clock, QStringLiteral("1")).unread,
                 std::optional<int>(1));
    }

    // Reception's message takes its ID, and before it is stored this window sends one: the
    // window still shows reception's message, before its own, and reads it only once shown.
    void messageOfASendInFlightIsNotSkipped()
    {
        if (!TestServer::enginePostgres())
            QSKIP("the clinic file lets one workstation write at a time");
        TFormCHAT chat(context());
        chat.show();
        QSemaphore inFlight;
        std::atomic<bool> sentHere = false;
        QString failure;
        const DatabaseLocation location = m_clinic->db().location();
        const QDateTime now = m_clinic->clock.now();
        std::unique_ptr<QThread> reception(QThread::create([&] {
            try {
                Database db;
                db.open(location, false);
                db.transaction([&] {
                    ChatRepository(db).send(QStringLiteral("2"), QStringLiteral("1"),
                                            QStringLiteral("Hasta geldi"), now,
                                            QStringLiteral("RESEPSIYON"));
                    inFlight.release();
                    // Stored once this window's message waits for the lock, or went without it.
                    while (!sentHere &&
                           !db.scalar(QStringLiteral(
                                          "SELECT 1 FROM pg_locks WHERE locktype = 'advisory' AND "
                                          "NOT granted AND database = (SELECT oid FROM pg_database "
                                          "WHERE datname = current_database())"))
                                .isValid())
                        QThread::msleep(5);
                });
            } catch (const DatabaseError &error) {
                failure = error.message();
                inFlight.release();
            }
        }));
        reception->start();
        QVERIFY(inFlight.tryAcquire(1, 10000));
        child<QLineEdit>(&chat, QStringLiteral("Edit1"))->setText(QStringLiteral("Alabilirsin"));
        chat.send();
        sentHere = true;
        QVERIFY(reception->wait(10000));
        QVERIFY2(failure.isEmpty(), qPrintable(failure));
        pollQuickly(&chat);
        QTRY_COMPARE(bubbles(&chat),
                     (QStringList{QStringLiteral("Hasta geldi"), QStringLiteral("Alabilirsin")}));
        QCOMPARE(unreadTo("1"), 0);
    }

    // A message is shown as it was typed, whole, however long: a bubble is plain text, and
    // its text wraps inside it where it has no blank.
    void bubblesShowTheWholeTypedText_data()
    {
        QTest::addColumn<QString>("message");
        QTest::newRow("markup") << "<b>kalın</b> <i>yazı</i> &amp; <br>";
        QTest::newRow("no blank") << QString(255, u'ş');
        QTest::newRow("link") << QStringLiteral("Sonuç: https://ornek.example/") +
                                     QString(200, u'a');
        QTest::newRow("long words") << QStringList(40, QStringLiteral("mesaj")).join(u' ');
    }
    void bubblesShowTheWholeTypedText()
    {
        QFETCH(QString, message);
        fromReception(message);
        TFormCHAT chat(context());
        chat.resize(520, 640);
        chat.show();
        QVERIFY(QTest::qWaitForWindowExposed(&chat));
        QCoreApplication::processEvents();
        auto *bubble = child<QLabel>(&chat, QStringLiteral("balon"));
        QString shown = bubble->text();
        shown.remove(QChar(0x200B));
        QCOMPARE(shown.trimmed(), message);
        QVERIFY(bubble->textFormat() == Qt::PlainText ||
                (bubble->textFormat() == Qt::AutoText && !Qt::mightBeRichText(bubble->text())));
        // The text laid out as the label lays it out fits the label.
        const QRect room = bubble->contentsRect();
        const QRect needed = bubble->fontMetrics().boundingRect(
            room, Qt::TextWordWrap | int(bubble->alignment()), bubble->text());
        QVERIFY2(needed.width() <= room.width() && needed.height() <= room.height(),
                 qPrintable(QStringLiteral("%1x%2 needed, %3x%4 given")
                                .arg(needed.width())
                                .arg(needed.height())
                                .arg(room.width())
                                .arg(room.height())));
        QVERIFY(bubble->width() <= chat.width());
        saveScreenshot(&chat, QStringLiteral("klinik-mesajlasma-%1").arg(QTest::currentDataTag()));
    }

    // The warning that another workstation sends under this one's id goes once that workstation
    // has taken an id of its own, at once in an open window and at the next opening.
    void sharedIdWarningGoesOnceTheIdsDiffer()
    {
        ChatRepository chat(m_clinic->db());
        chat.send(QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("merhaba"),
                  m_clinic->clock.now().addSecs(-60), QStringLiteral("RESEPSIYON"));
        {
            TFormCHAT window(context());
            window.show();
            QVERIFY(warning(&window).contains(QStringLiteral("Başka bir bilgisayar da \"1\"")));
            pollQuickly(&window);
            fromReception(QStringLiteral("Kimliğimi 2 yaptım"));
            QTRY_COMPARE(warning(&window), QString());
            window.close();
        }
        TFormCHAT window(context());
        window.show();
        QVERIFY2(!warning(&window).contains(QStringLiteral("Başka bir bilgisayar")),
                 qPrintable(warning(&window)));
    }

    // A message that cannot be stored stays in the box, and the user is told why.
    void failedSendKeepsTheText()
    {
        TFormCHAT chat(context());
        chat.show();
        TestSql::failWrites(m_clinic->db(), QStringLiteral("BEFORE INSERT"), QStringLiteral("CHAT"),
                            QStringLiteral("tablo kilitli"));
        auto *text = child<QLineEdit>(&chat, QStringLiteral("Edit1"));
        text->setText(QStringLiteral("Sonuçlar geldi mi?"));
        QTest::keyClick(text, Qt::Key_Return);
        QVERIFY2(m_clinic->prompter.lastText().startsWith(
                     QStringLiteral("Mesaj kaydedilirken bir hata oluştu: ")),
                 qPrintable(m_clinic->prompter.lastText()));
        QVERIFY(m_clinic->prompter.lastText().contains(QStringLiteral("tablo kilitli")));
        QCOMPARE(text->text(), QStringLiteral("Sonuçlar geldi mi?"));
        QCOMPARE(text->maxLength(), 255);
    }

    // Opening deletes what is older than a month, to the day.
    void messagesOlderThanAMonthGo()
    {
        const QDateTime now = m_clinic->clock.now();
        ChatRepository chat(m_clinic->db());
        chat.send(QStringLiteral("2"), QStringLiteral("1"), QStringLiteral("eski"),
                  now.addMonths(-1).addDays(-1), QString());
        chat.send(QStringLiteral("2"), QStringLiteral("1"), QStringLiteral("bir ay önce"),
                  QDateTime(now.date().addMonths(-1), QTime(8, 0)), QString());
        chat.send(QStringLiteral("2"), QStringLiteral("1"), QStringLiteral("bugün"), now,
                  QString());
        TFormCHAT window(context());
        QCOMPARE(bubbles(&window), (QStringList{"bir ay önce", "bugün"}));
        // The window opened without waiting for the deletion: it goes on afterwards.
        QCOMPARE(messageCount(), 3);
        QTRY_COMPARE(messageCount(), 2);
    }

    // The old messages go a batch at a time, oldest first, until none is left; newer ones stay.
    void oldMessagesGoInBatches()
    {
        const QDateTime now = m_clinic->clock.now();
        ChatRepository chat(m_clinic->db());
        for (int day = 1; day <= 5; ++day)
            chat.send(QStringLiteral("1"), QStringLiteral("2"), QString::number(day),
                      now.addMonths(-2).addDays(day), QString());
        const qint64 kept = chat.send(QStringLiteral("1"), QStringLiteral("2"),
                                      QStringLiteral("bugün"), now, QString());
        const QDateTime start = now.addMonths(-1);
        QCOMPARE(chat.removeOlderThan(start, 2), 2);
        QCOMPARE(m_clinic->db().scalar(QStringLiteral("SELECT min(MESAJ) FROM CHAT")).toString(),
                 QStringLiteral("3"));
        {
            ChatCleanup cleanup(m_clinic->db().location(), start, nullptr, 2);
            cleanup.startLater();
            QTRY_VERIFY(cleanup.isFinished());
        }
        QCOMPARE(messageCount(), 1);
        QCOMPARE(chat.after(0, start).value(0).ID, kept);
    }

    // Ids that cannot tell the two sides apart are named, with where to set them.
    void idsThatCannotTellTheSidesApart_data()
    {
        QTest::addColumn<QString>("otherId");
        QTest::addColumn<QString>("otherStation");
        QTest::addColumn<QString>("told");
        QTest::newRow("both ids the same here") << "1"
                                                << ""
                                                << "karşı bilgisayarın kimliğiyle aynı";
        QTest::newRow("another station writes as 1") << "2"
                                                     << "RESEPSIYON"
                                                     << "Başka bir bilgisayar da \"1\"";
    }
    void idsThatCannotTellTheSidesApart()
    {
        QFETCH(QString, otherId);
        QFETCH(QString, otherStation);
        QFETCH(QString, told);
        context().chatOtherId = otherId;
        if (!otherStation.isEmpty())
            ChatRepository(m_clinic->db())
                .send(QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("merhaba"),
                      m_clinic->clock.now(), otherStation);
        TFormCHAT chat(context());
        chat.show();
        QVERIFY2(warning(&chat).contains(told), qPrintable(warning(&chat)));
        QVERIFY(warning(&chat).contains(QStringLiteral("AYARLAR")));
    }
};

QTEST_MAIN(TestChat)
#include "tst_chat.moc"
