#include "core/ServerAddress.h"

#include <QtTest>

class TestServerAddress : public QObject
{
    Q_OBJECT

private slots:
    void readsAddresses_data();
    void readsAddresses();
    void refusesWhatIsNoAddress_data();
    void refusesWhatIsNoAddress();
};

void TestServerAddress::readsAddresses_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("host");
    QTest::addColumn<int>("port");
    QTest::addColumn<QString>("database");
    QTest::addColumn<QString>("user");
    QTest::newRow("tam") << "postgresql://resepsiyon@sunucu.klinik:6543/klinik"
                         << "sunucu.klinik" << 6543 << "klinik"
                         << "resepsiyon";
    QTest::newRow("varsayılan port") << " postgres://doktor@192.168.1.10/klinik "
                                     << "192.168.1.10" << 5432 << "klinik"
                                     << "doktor";
    QTest::newRow("soket klasörü") << "postgresql://korvela@/deneme?host=/tmp/pg%20test&port=55432"
                                   << "/tmp/pg test" << 55432 << "deneme"
                                   << "korvela";
    QTest::newRow("Türkçe ad") << "postgresql://%C3%A7a%C4%9Fla@localhost/klinik_%C5%9Fube"
                               << "localhost" << 5432 << "klinik_şube"
                               << "çağla";
}

void TestServerAddress::readsAddresses()
{
    QFETCH(QString, text);
    QFETCH(QString, host);
    QFETCH(int, port);
    QFETCH(QString, database);
    QFETCH(QString, user);
    QString error;
    const std::optional<ServerAddress> address = ServerAddress::parse(text, &error);
    QVERIFY2(address, qPrintable(error));
    QCOMPARE(address->host, host);
    QCOMPARE(address->port, port);
    QCOMPARE(address->database, database);
    QCOMPARE(address->user, user);
    // Written back, it reads the same.
    const std::optional<ServerAddress> again = ServerAddress::parse(address->toString());
    QVERIFY2(again, qPrintable(address->toString()));
    QCOMPARE(*again, *address);
}

void TestServerAddress::refusesWhatIsNoAddress_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("reason");
    QTest::newRow("boş") << ""
                         << "postgresql://";
    QTest::newRow("dosya") << "/home/klinik/veritabani.db"
                           << "postgresql://";
    QTest::newRow("başka şema") << "mysql://a@b/c"
                                << "postgresql://";
    QTest::newRow("şifreli") << "postgresql://doktor:gizli123@sunucu/klinik"
                             << "şifre adrese";
    QTest::newRow("sunucusuz") << "postgresql://doktor@/klinik"
                               << "sunucu adı";
    QTest::newRow("port harf") << "postgresql://doktor@sunucu/klinik?port=abc"
                               << "bağlantı noktası";
    QTest::newRow("port büyük") << "postgresql://doktor@sunucu:70000/klinik"
                                << "postgresql://";
    QTest::newRow("veritabanısız") << "postgresql://doktor@sunucu"
                                   << "veritabanının adı";
    QTest::newRow("iç içe yol") << "postgresql://doktor@sunucu/a/b"
                                << "veritabanının adı";
    QTest::newRow("kullanıcısız") << "postgresql://sunucu/klinik"
                                  << "kullanıcı adı";
    QTest::newRow("bilinmeyen seçenek") << "postgresql://doktor@sunucu/klinik?sslmode=disable"
                                        << "\"sslmode\" seçeneği";
}

void TestServerAddress::refusesWhatIsNoAddress()
{
    QFETCH(QString, text);
    QFETCH(QString, reason);
    QString error;
    QVERIFY(!ServerAddress::parse(text, &error));
    QVERIFY2(error.contains(reason), qPrintable(error));
    // The password never comes back in the message.
    QVERIFY(!error.contains(QStringLiteral("gizli123")));
}

QTEST_MAIN(TestServerAddress)
#include "tst_serveraddress.moc"
