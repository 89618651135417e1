#include "ClinicFixture.h"
#include "GuiTesting.h"
#include "Screenshots.h"
#include "db/ChatRepository.h"
#include "screens/chat/TFormCHAT.h"

#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QTimer>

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
        const qint64 sent = ChatRepository(m_clinic->db()).after(1).first().ID;
        auto *tick = child<QLabel>(&chat, QStringLiteral("tik%1").arg(sent));
        QCOMPARE(tick->text(), QStringLiteral("✓ "));
        QCOMPARE(unreadTo("2"), 1);

        pollQuickly(&chat);
        ChatRepository(m_clinic->db()).markAllRead(QStringLiteral("2"));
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
        QCOMPARE(m_clinic->db().scalar(QStringLiteral("SELECT count(*) FROM CHAT")).toInt(), 2);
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
