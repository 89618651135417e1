#include "ClinicRecords.h"
#include "TestServer.h"
#include "db/ClinicCopy.h"
#include "db/Database.h"

#include <QTemporaryDir>
#include <QtTest>

namespace {

// A clinic file with rows whose details a copy could lose: Turkish letters, empty values,
// a counter above the highest stored key (its last patient deleted).
void fill(Database &file)
{
    const qint64 ayse = ClinicRecords::patient(file, QStringLiteral("AYŞE"), "12345678901");
    ClinicRecords::patient(file, QStringLiteral("İLKNUR ŞAHİN"), "10987654321");
    const qint64 gone = ClinicRecords::patient(file, QStringLiteral("SİLİNEN"), "111");
    file.exec(QStringLiteral("DELETE FROM Hastalar WHERE no = ?"), {gone});
    ClinicRecords::AdmissionRow visit;
    visit.patientNo = ayse;
    visit.name = QStringLiteral("AYŞE YILMAZ");
    visit.tc = QStringLiteral("12345678901");
    visit.day = QDate(2026, 3, 10);
    visit.protocolNo = QStringLiteral("7000000001");
    visit.queue = 1;
    ClinicRecords::admission(file, visit);
    file.insert(QStringLiteral("CHAT"), {{QStringLiteral("GONDEREN_ID"), "1"},
                                         {QStringLiteral("ALICI_ID"), "2"},
                                         {QStringLiteral("MESAJ"), "Günaydın, çay?"}});
}

// A clinic file of its own, filled as above.
struct FilledClinic
{
    FilledClinic()
    {
        file.open(folder.path());
        fill(file);
    }

    QTemporaryDir folder;
    Database file;
};

} // namespace

// A clinic file moved onto the test server: every row of every table with its own keys, the
// counters after the copied ones, checked by count and checksum on both sides. A server
// database holding anything is refused and left as it was; a copy that fails halfway leaves
// the server database as empty as it found it.
class TestClinicMove : public QObject
{
    Q_OBJECT

private slots:
    void everyRowMovesWithItsKeys()
    {
        REQUIRE_TEST_SERVER();
        FilledClinic clinic;
        Database &file = clinic.file;
        const std::optional<ServerAddress> address = TestServer::freshDatabase("tasima_tam");
        QVERIFY(address);

        QList<ClinicCopy::TableSum> sums;
        Database server;
        server.createOnServer(*address, QString(),
                              [&](Database &empty) { sums = ClinicCopy::copy(file, empty); });

        // Every table of the server's clinic, each counted on both sides by itself.
        QCOMPARE(sums.size(), TestServer::tables(*address).size() - 1); // without the mark
        for (const ClinicCopy::TableSum &table : sums) {
            const QString count = "SELECT count(*) FROM " + Database::quoted(table.table);
            QCOMPARE(server.scalar(count).toLongLong(), file.scalar(count).toLongLong());
            QCOMPARE(table.rows, server.scalar(count).toLongLong());
        }
        QCOMPARE(server.scalar("SELECT Adi FROM Hastalar WHERE no = 2").toString(),
                 QStringLiteral("İLKNUR ŞAHİN"));
        QCOMPARE(server.scalar("SELECT MESAJ FROM CHAT").toString(),
                 QStringLiteral("Günaydın, çay?"));
        QCOMPARE(server.scalar("SELECT count(*) FROM Hastalar WHERE Telefon IS NULL").toInt(),
                 file.scalar("SELECT count(*) FROM Hastalar WHERE Telefon IS NULL").toInt());

        // The deleted patient's number is not given again on the server either.
        QCOMPARE(PatientRepository(server).nextNo(), 4);
        QCOMPARE(ClinicRecords::patient(server, QStringLiteral("YENİ"), "222"), 4);
    }

    void aDatabaseHoldingAnythingIsRefused_data()
    {
        QTest::addColumn<QString>("present");
        QTest::newRow("a clinic already") << QString();
        QTest::newRow("another program's table") << QStringLiteral("CREATE TABLE fatura (no int)");
    }
    void aDatabaseHoldingAnythingIsRefused()
    {
        REQUIRE_TEST_SERVER();
        QFETCH(QString, present);
        FilledClinic clinic;
        Database &file = clinic.file;
        const std::optional<ServerAddress> address = TestServer::freshDatabase("tasima_dolu");
        QVERIFY(address);
        if (present.isEmpty()) {
            Database clinic;
            clinic.openServer(*address, QString());
        } else {
            TestServer::tables(*address, present.toUtf8().constData());
        }
        const QStringList before = TestServer::tables(*address);

        Database server;
        bool copied = false;
        QVERIFY_THROWS_EXCEPTION(DatabaseError,
                                 server.createOnServer(*address, QString(), [&](Database &empty) {
                                     ClinicCopy::copy(file, empty);
                                     copied = true;
                                 }));
        QVERIFY(!copied);
        QCOMPARE(TestServer::tables(*address), before);
    }

    void aFailedCopyLeavesTheDatabaseEmpty()
    {
        REQUIRE_TEST_SERVER();
        FilledClinic clinic;
        Database &file = clinic.file;
        // A file keeps a word in a number column; the server's column takes numbers only.
        file.exec(QStringLiteral("INSERT INTO Randevu (MusteriNo) VALUES ('yok')"));
        const std::optional<ServerAddress> address = TestServer::freshDatabase("tasima_hata");
        QVERIFY(address);

        Database server;
        QVERIFY_THROWS_EXCEPTION(DatabaseError,
                                 server.createOnServer(*address, QString(), [&](Database &empty) {
                                     ClinicCopy::copy(file, empty);
                                 }));
        QVERIFY(!server.isOpen());
        QCOMPARE(TestServer::tables(*address), QStringList());
    }
};

QTEST_MAIN(TestClinicMove)
#include "tst_clinicmove.moc"
