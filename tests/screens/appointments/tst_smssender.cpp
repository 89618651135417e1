#include "ClinicFixture.h"
#include "TestGateway.h"
#include "core/SmsDocument.h"
#include "db/SmsLogRepository.h"
#include "db/SmsSettingsRepository.h"
#include "screens/appointments/SmsSender.h"

#include <QElapsedTimer>
#include <QPointer>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTest>

namespace {

const QString Password = QStringLiteral("gizli-Sifre-7");
const QString Phone = QStringLiteral("05321234567");
const QString BookingText = QStringLiteral("Randevunuz başarıyla oluşturuldu.");
const QString CancellationText = QStringLiteral("Randevunuz iptal edilmiştir.");
const QString NoInternet = QStringLiteral(
    "İnternet Bağlantınız olmadığı için SMS gönderme işleminizi gerçekleştiremiyoruz.");

// A port on this machine that nothing listens on.
QString closedPort()
{
    QTcpServer server;
    server.listen(QHostAddress::LocalHost);
    return QStringLiteral("127.0.0.1:%1").arg(server.serverPort());
}

// The clinic's SMS account, its gateway at host (empty: none set) on the provider's usual path.
void configure(ClinicFixture &clinic, const QString &host)
{
    SmsSettings settings;
    settings.API_KUL_NO = QStringLiteral("12345");
    settings.API_KUL_ADI = QStringLiteral("klinik");
    settings.API_SIFRE = Password;
    settings.ORGINATOR = QStringLiteral("KORVELA");
    settings.SMS_RANDEVU_KAYIT = BookingText;
    settings.SMS_RANDEVU_YAKLASTI = CancellationText;
    settings.AKTIFLIK = true;
    settings.API_SUNUCU = host;
    SmsSettingsRepository(clinic.db()).save(settings);
}

// The log as its list shows it.
QList<QStringList> logRows(Database &db)
{
    QList<QStringList> rows;
    for (const QVariantList &values : db.readRows(SmsLogRepository(db).recentQuery()).values) {
        QStringList row;
        for (const QVariant &value : values)
            row << value.toString();
        rows << row;
    }
    return rows;
}

// A clinic whose SMS account points at a test gateway answering with status (0: never), and a
// sender that finds the internet connection up.
struct Sending
{
    explicit Sending(int status = 200, const QByteArray &reason = "OK")
        : gateway(status, reason)
        , sender(std::make_unique<SmsSender>(clinic.context()))
        , finished(sender.get(), &SmsSender::finished)
    {
        configure(clinic, gateway.host());
        sender->setReachability([] { return true; });
    }

    ClinicFixture clinic;
    TestGateway gateway;
    std::unique_ptr<SmsSender> sender;
    QSignalSpy finished;
};

// Every message the program wrote to its support log while one test ran.
QStringList supportLog;
QtMessageHandler testHandler = nullptr;
void recordMessage(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    supportLog << message;
    testHandler(type, context, message);
}

} // namespace

class TestSmsSender : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        supportLog.clear();
        testHandler = qInstallMessageHandler(recordMessage);
    }
    void cleanup() { qInstallMessageHandler(testHandler); }

    // The whole request as the gateway gets it, byte for byte; the log keeps the message body
    // and what the user was told, and the password reaches the gateway only.
    void documentOnTheWire_data()
    {
        QTest::addColumn<bool>("booking");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("mesaj");
        QTest::addColumn<QString>("logKind");
        QTest::newRow("booking")
            << true
            << SmsDocument::bookingMessage(QStringLiteral("AYŞE YILMAZ"), BookingText,
                                           QDate(2026, 3, 10), QStringLiteral("10:30"))
            << " Sayın AYŞE YILMAZ, Randevunuz başarıyla oluşturuldu. Randevu: "
               "10.03.2026 - 10:30 "
            << "RANDEVU";
        QTest::newRow("cancellation")
            << false
            << SmsDocument::cancellationMessage(QStringLiteral("AYŞE YILMAZ"), CancellationText)
            << " Sayın AYŞE YILMAZ, Randevunuz iptal edilmiştir. "
            << "İPTAL";
    }
    void documentOnTheWire()
    {
        QFETCH(bool, booking);
        QFETCH(QString, message);
        QFETCH(QString, mesaj);
        QFETCH(QString, logKind);
        Sending sending;
        sending.sender->send(booking ? SmsSender::Kind::Booking : SmsSender::Kind::Cancellation,
                             Phone, message);
        QVERIFY(sending.finished.wait());

        QCOMPARE(sending.gateway.requests.size(), 1);
        const TestGateway::Request &request = sending.gateway.requests.first();
        QCOMPARE(request.line, QByteArray("POST /panel/smsgonderNNpost.php HTTP/1.1"));
        QCOMPARE(request.headers.value("content-type"), QByteArray("application/xml"));
        QCOMPARE(request.body,
                 (QStringLiteral("<sms><kno>12345</kno><kulad>klinik</kulad><sifre>") + Password +
                  QStringLiteral("</sifre><gonderen>KORVELA</gonderen><telmesajlar><telmesaj>"
                                 "<tel>05321234567</tel><mesaj>") +
                  mesaj +
                  QStringLiteral("</mesaj></telmesaj></telmesajlar><tur>Turkce</tur></sms>"))
                     .toUtf8());

        Database &db = sending.clinic.db();
        QCOMPARE(sending.clinic.prompter.texts(), QStringList{"SMS : OK 200"});
        QCOMPARE(sending.finished.first().first().toString(), QStringLiteral("SMS : OK 200"));
        QCOMPARE(logRows(db), (QList<QStringList>{
                                  {"10.03.2026 10:00", logKind, Phone, message, "SMS : OK 200"}}));
        for (const QSqlRecord &row : db.records(QStringLiteral("SELECT * FROM SMS_GECMISI"))) {
            for (int i = 0; i < row.count(); ++i)
                QVERIFY(!row.value(i).toString().contains(Password));
        }
        for (const QString &line : supportLog)
            QVERIFY2(!line.contains(Password), qPrintable(line));
    }

    // What the user is told and the log keeps for each way an attempt can end; one message,
    // one log row each time.
    void outcomes_data()
    {
        QTest::addColumn<int>("reachable"); // 1 yes, 0 no, -1 the system cannot tell
        // The gateway's address: "gateway" (silent when status is 0), "closed" or "none".
        QTest::addColumn<QString>("where");
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("reason");
        QTest::addColumn<QString>("outcome");
        QTest::addColumn<bool>("warning");
        QTest::addColumn<QString>("httpStatus"); // as SQL writes it
        QTest::addColumn<int>("requests");
        QTest::newRow("OK") << 1 << "gateway" << 200 << QByteArray("OK") << "SMS : OK 200" << false
                            << "200" << 1;
        // A refusal keeps the gateway's answer after a sentence of the program's own.
        QTest::newRow("server error")
            << 1 << "gateway" << 500 << QByteArray("Internal Server Error")
            << "SMS gönderilemedi: SMS sunucusu isteği kabul etmedi. SMS : Internal Server "
               "Error 500"
            << true << "500" << 1;
        QTest::newRow("not found") << 1 << "gateway" << 404 << QByteArray("Not Found")
                                   << "SMS gönderilemedi: SMS sunucusu isteği kabul etmedi. SMS "
                                      ": Not Found 404"
                                   << true << "404" << 1;
        QTest::newRow("connection unknown: sent")
            << -1 << "gateway" << 200 << QByteArray("OK") << "SMS : OK 200" << false << "200" << 1;
        QTest::newRow("no answer")
            << 1 << "gateway" << 0 << QByteArray()
            << "SMS gönderilemedi: SMS sunucusu zamanında yanıt vermedi (zaman aşımı)." << true
            << "NULL" << 1;
        // The time-out is a deadline for the whole request, however the answer trickles in.
        QTest::newRow("answer trickling")
            << 1 << "gateway" << int(TestGateway::Trickling) << QByteArray()
            << "SMS gönderilemedi: SMS sunucusu zamanında yanıt vermedi (zaman aşımı)." << true
            << "NULL" << 1;
        QTest::newRow("refused") << 1 << "closed" << 0 << QByteArray()
                                 << "SMS gönderilemedi: SMS sunucusu bağlantıyı reddetti." << true
                                 << "NULL" << 0;
        QTest::newRow("no gateway set")
            << 1 << "none" << 0 << QByteArray()
            << "SMS gönderilemedi: SMS sunucusu ayarlanmamış. Sunucunun adresini AYARLAR "
               "ekranının SMS AYARLARI bölümüne giriniz."
            << true << "NULL" << 0;
        QTest::newRow("no internet")
            << 0 << "gateway" << 200 << QByteArray("OK") << NoInternet << false << "NULL" << 0;
    }
    void outcomes()
    {
        QFETCH(int, reachable);
        QFETCH(QString, where);
        QFETCH(int, status);
        QFETCH(QByteArray, reason);
        QFETCH(QString, outcome);
        QFETCH(bool, warning);
        QFETCH(QString, httpStatus);
        QFETCH(int, requests);
        Sending sending(status, reason);
        ClinicFixture &clinic = sending.clinic;
        if (where != "gateway")
            configure(clinic, where == "closed" ? closedPort() : QString());
        sending.sender->setTimeoutMs(300);
        sending.sender->setReachability([reachable]() -> std::optional<bool> {
            if (reachable < 0)
                return std::nullopt;
            return reachable == 1;
        });

        const QString message = SmsDocument::cancellationMessage("AYŞE", CancellationText);
        sending.sender->send(SmsSender::Kind::Cancellation, Phone, message);
        QTRY_COMPARE_WITH_TIMEOUT(sending.finished.size(), 1, 5000);
        // Whatever came late (an answer, a second signal) would have shown by now.
        QTest::qWait(100);

        QCOMPARE(sending.finished.size(), 1);
        QCOMPARE(sending.finished.first().first().toString(), outcome);
        QCOMPARE(sending.gateway.requests.size(), requests);
        QCOMPARE(clinic.prompter.messages().size(), 1);
        QCOMPARE(clinic.prompter.messages().first().text, outcome);
        QCOMPARE(clinic.prompter.messages().first().kind,
                 warning ? ScriptedPrompter::Kind::Warn : ScriptedPrompter::Kind::Inform);
        QCOMPARE(logRows(clinic.db()),
                 (QList<QStringList>{{"10.03.2026 10:00", "İPTAL", Phone, message, outcome}}));
        QCOMPARE(clinic.db()
                     .scalar(QStringLiteral("SELECT quote(HTTP_DURUM) FROM SMS_GECMISI"))
                     .toString(),
                 httpStatus);
    }

    // The window goes on at once while the gateway takes its time; a sender deleted meanwhile
    // (its window closed) tells nobody anything later.
    void windowNeverWaits()
    {
        Sending sending(0);
        QElapsedTimer clock;
        clock.start();
        sending.sender->send(SmsSender::Kind::Booking, Phone, QStringLiteral("AYŞE, X"));
        QVERIFY(clock.elapsed() < 1000);
        QTRY_COMPARE(sending.gateway.requests.size(), 1);
        QCOMPARE(sending.finished.size(), 0);

        sending.sender.reset();
        QTest::qWait(200);
        QVERIFY(sending.clinic.prompter.messages().isEmpty());
    }

    // At the end of the program a released sender's message still on its way is concluded,
    // told and logged, whether the gateway answers late or never (then at the deadline).
    void programEndWaitsForMessagesOnTheirWay_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("outcome");
        QTest::newRow("late answer") << int(TestGateway::Late) << "SMS : OK 200";
        QTest::newRow("no answer")
            << 0 << "SMS gönderilemedi: SMS sunucusu zamanında yanıt vermedi (zaman aşımı).";
    }
    void programEndWaitsForMessagesOnTheirWay()
    {
        QFETCH(int, status);
        QFETCH(QString, outcome);
        Sending sending(status);
        QObject application;
        QPointer<SmsSender> sender = new SmsSender(sending.clinic.context(), &application);
        sender->setReachability([] { return true; });
        sender->setTimeoutMs(2000);
        sender->send(SmsSender::Kind::Booking, Phone, QStringLiteral("AYŞE, X"));
        sender->release();

        SmsSender::finishAll(application);
        QVERIFY(!sender);
        QCOMPARE(sending.gateway.requests.size(), 1);
        QCOMPARE(sending.clinic.prompter.texts(), QStringList{outcome});
        QCOMPARE(logRows(sending.clinic.db()).value(0).value(4), outcome);
    }

    // A message longer than the log's column goes out whole; its log row keeps what fits.
    void longMessageIsLoggedAsFarAsItFits()
    {
        Sending sending;
        const QString message = QStringLiteral("AYŞE, ") + QString(300, u'ş');
        sending.sender->send(SmsSender::Kind::Booking, Phone, message);
        QVERIFY(sending.finished.wait());

        QCOMPARE(sending.gateway.requests.size(), 1);
        QVERIFY(sending.gateway.requests.first().body.contains((message + u' ').toUtf8()));
        QCOMPARE(sending.clinic.prompter.texts(), QStringList{"SMS : OK 200"});
        QCOMPARE(logRows(sending.clinic.db()).value(0).value(3), message.left(255));
    }

    // The log lists the newest attempt first, by its moment rather than by its shown text.
    void logNewestFirst()
    {
        ClinicFixture clinic;
        SmsLogRepository log(clinic.db());
        for (const QDateTime &moment : {QDateTime(QDate(2026, 3, 9), QTime(10, 0)),
                                        QDateTime(QDate(2026, 2, 10), QTime(11, 5)),
                                        QDateTime(QDate(2026, 3, 10), QTime(8, 0))})
            log.add({moment, "RANDEVU", Phone, "AYŞE, X", "SMS : OK 200", 200});
        QStringList moments;
        for (const QStringList &row : logRows(clinic.db()))
            moments << row.first();
        QCOMPARE(moments,
                 (QStringList{"10.03.2026 08:00", "09.03.2026 10:00", "10.02.2026 11:05"}));
    }
};

QTEST_GUILESS_MAIN(TestSmsSender)
#include "tst_smssender.moc"
