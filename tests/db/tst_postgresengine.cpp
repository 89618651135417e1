/*
 * Checks that the test server, reached through Qt's PostgreSQL driver, maps case and sorts names
 * by Turkish rules under the tr-TR-x-icu collation.
 */
#include "TestServer.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QtTest>

// The test server that ./test starts: reachable through Qt's PostgreSQL driver, and with the
// ICU Turkish collation the clinic's searches and name orders rely on.
class TestPostgresEngine : public QObject
{
    Q_OBJECT

private slots:
    void turkishRulesOnTheTestServer();
};

void TestPostgresEngine::turkishRulesOnTheTestServer()
{
    REQUIRE_TEST_SERVER();
    const std::optional<ServerAddress> address = TestServer::address();
    QVERIFY2(QSqlDatabase::isDriverAvailable(QStringLiteral("QPSQL")),
             "Qt's PostgreSQL driver (libqt6sql6-psql) is missing");
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), QStringLiteral("t"));
        db.setHostName(address->host);
        db.setPort(address->port);
        db.setDatabaseName(address->database);
        db.setUserName(address->user);
        QVERIFY2(db.open(), qPrintable(db.lastError().text()));

        QSqlQuery query(db);
        QVERIFY2(
            query.exec(QStringLiteral("SELECT lower('DİYARBAKIR IĞDIR' COLLATE \"tr-TR-x-icu\"), "
                                      "upper('istanbul ılgaz' COLLATE \"tr-TR-x-icu\")")),
            qPrintable(query.lastError().text()));
        QVERIFY(query.next());
        QCOMPARE(query.value(0).toString(), QStringLiteral("diyarbakır ığdır"));
        QCOMPARE(query.value(1).toString(), QStringLiteral("İSTANBUL ILGAZ"));

        QVERIFY(query.exec(QStringLiteral(
            "SELECT string_agg(ad, ' ' ORDER BY ad COLLATE \"tr-TR-x-icu\") FROM (VALUES "
            "('Zeynep'), ('Çiğdem'), ('Irmak'), ('İpek'), ('Cansu'), ('Ömür'), ('Oya'), "
            "('Şule'), ('Sena')) AS adlar(ad)")));
        QVERIFY(query.next());
        // Turkish order places Ç after C, İ after I, Ö after O and Ş after S.
        QCOMPARE(query.value(0).toString(),
                 QStringLiteral("Cansu Çiğdem Irmak İpek Oya Ömür Sena Şule Zeynep"));
    }
    // The connection is removed after the block, when the QSqlDatabase and QSqlQuery that use it
    // are gone.
    QSqlDatabase::removeDatabase(QStringLiteral("t"));
}

QTEST_MAIN(TestPostgresEngine)
#include "tst_postgresengine.moc"
