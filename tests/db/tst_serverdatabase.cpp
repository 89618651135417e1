/*
 * Checks that a clinic database opened on the PostgreSQL test server behaves like one kept in a
 * local SQLite file. layoutOf reads each table's columns and row count from that engine's own
 * catalog, so two Database objects can be compared table by table. BothEngines opens a fresh
 * server database and a file database in a temporary folder side by side. Each test gets its
 * server database by name from TestServer and uses it to check schema creation and reopening,
 * inserts and transactions, refusal of databases it must not touch, Turkish text functions and
 * collation, and the patient registry search on both engines.
 */
#include "TestServer.h"
#include "db/Database.h"
#include "db/PatientRepository.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Every table with its columns in order (names as the server folds them), and how many rows
// it starts with.
QMap<QString, QString> layoutOf(const Database &db)
{
    const bool server = db.dialect().engine() == SqlDialect::Engine::Postgres;
    // The two lists leave out different tables. The server query drops 'korvela_veritabani'. The
    // file query drops SQLite's own tables and names matching the LIKE pattern '%_arama%', where
    // the underscore matches any single character.
    const QString tables =
        server ? QStringLiteral("SELECT table_name FROM information_schema.tables WHERE "
                                "table_schema = current_schema() AND table_name <> "
                                "'korvela_veritabani'")
               : QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' AND name "
                                "NOT LIKE 'sqlite%' AND name NOT LIKE '%_arama%'");
    QMap<QString, QString> layout;
    // records() runs the catalog query, and column 0 of each row is the table name.
    for (const QSqlRecord &table : db.records(tables)) {
        const QString name = table.value(0).toString();
        QStringList columns;
        // The ? is bound to the table name. Ordering by ordinal_position or cid keeps columns in
        // declaration order, so a column in a different place shows up as a difference.
        const QString columnQuery =
            server ? QStringLiteral("SELECT column_name FROM information_schema.columns WHERE "
                                    "table_schema = current_schema() AND table_name = ? ORDER "
                                    "BY ordinal_position")
                   : QStringLiteral("SELECT name FROM pragma_table_info(?) ORDER BY cid");
        // Each column name goes through SqlDialect::folded, so both engines are compared on the
        // same spelling.
        for (const QSqlRecord &column : db.records(columnQuery, {name}))
            columns << SqlDialect::folded(column.value(0).toString());
        // The table name passes through Database::quoted before it is placed into the count query.
        const qint64 rows =
            db.scalar(QStringLiteral("SELECT count(*) FROM ") + Database::quoted(name))
                .toLongLong();
        // Each table maps to its column names joined by spaces, followed by its row count. For
        // example, columns a and b with 3 rows give "a b | 3 rows".
        layout.insert(SqlDialect::folded(name),
                      columns.join(u' ') + QStringLiteral(" | %1 rows").arg(rows));
    }
    return layout;
}

// A new clinic in a file and one on the test server, side by side.
struct BothEngines
{
    // openServer gets the fresh address and an empty password, and the file database opens in the
    // temporary folder.
    explicit BothEngines(const QString &name)
    {
        server.openServer(*TestServer::freshDatabase(name), QString());
        file.open(folder.path());
    }

    // folder is declared before file, so it is built first and destroyed after the database that
    // lives in it, because members are destroyed in reverse order.
    QTemporaryDir folder;
    Database file;
    Database server;
};

} // namespace

// Qt Test runs each private slot as a separate test case.
class TestServerDatabase : public QObject
{
    Q_OBJECT

private slots:
    void aNewClinicMatchesTheFileOne();
    void writesGiveKeysAndKeepTheRules();
    void refusesWhatIsNoClinicOfItsOwn();
    void turkishRulesAsInTheFile();
    void searchesFindTheSameRows();
};

void TestServerDatabase::aNewClinicMatchesTheFileOne()
{
    REQUIRE_TEST_SERVER();
    // freshDatabase returns an optional address, and QVERIFY stops the test here if it is empty.
    const std::optional<ServerAddress> address = TestServer::freshDatabase("korvela_yeni");
    QVERIFY(address);
    Database server;
    server.openServer(*address, QString());
    // The first open on an empty server database must leave it at the program's
    // Database::SchemaVersion.
    QCOMPARE(server.schemaVersion(), Database::SchemaVersion);

    QTemporaryDir folder;
    Database file;
    file.open(folder.path());
    const QMap<QString, QString> expected = layoutOf(file);
    const QMap<QString, QString> actual = layoutOf(server);
    // Comparing the keys first reports a missing or extra table before any per-table difference.
    QCOMPARE(actual.keys(), expected.keys());
    for (auto table = expected.cbegin(); table != expected.cend(); ++table)
        QCOMPARE(actual.value(table.key()), table.value());

    // Opened again, it is found as it was left.
    Database again;
    // The reopen passes false as the third argument. It must find the same version and the same
    // layout, row counts included, so this second open neither rebuilt nor changed anything.
    again.openServer(*address, QString(), false);
    QCOMPARE(again.schemaVersion(), Database::SchemaVersion);
    QCOMPARE(layoutOf(again), actual);
}

void TestServerDatabase::writesGiveKeysAndKeepTheRules()
{
    REQUIRE_TEST_SERVER();
    const std::optional<ServerAddress> address = TestServer::freshDatabase("korvela_yazma");
    QVERIFY(address);
    Database db;
    db.openServer(*address, QString());
    // insert returns the new row's key. The next insert must get the following number, for example
    // 5 then 6.
    const qint64 first = db.insert(QStringLiteral("Hastalar"), {{QStringLiteral("Adi"), "AYŞE"}});
    const qint64 second =
        db.insert(QStringLiteral("Hastalar"), {{QStringLiteral("Adi"), "IŞIL"}, {"DosyaNo", 7}});
    QCOMPARE(second, first + 1);
    // Reading the row back by its no key checks that the Turkish letters survive the round trip to
    // the server.
    QCOMPARE(db.scalar(QStringLiteral("SELECT \"Adi\" FROM \"Hastalar\" WHERE no = ?"), {second})
                 .toString(),
             QStringLiteral("IŞIL"));

    // A text longer than its column is refused before it reaches the server.
    try {
        // The text is 256 characters long, and the expected message states a limit of 255. The
        // whole message is compared exactly.
        db.insert(QStringLiteral("Hastalar"), {{QStringLiteral("Adi"), QString(256, u'A')}});
        QFAIL("a name of 256 letters was written");
    } catch (const DatabaseError &error) {
        QCOMPARE(error.message(),
                 QStringLiteral("Yazılan bir metin kaydedileceği alana sığmıyor: en fazla 255 "
                                "karakter yazılabilir (yazılan: 256 karakter). Lütfen metni "
                                "kısaltınız."));
    }

    // One examination per visit, and a failed transaction leaves nothing behind.
    const auto examination = [&db](const char *protocol) {
        // Each call writes a MUAYENE_TAKIP row for patient 1 with the given protocol number.
        db.insert(QStringLiteral("MUAYENE_TAKIP"),
                  {{QStringLiteral("HASTA_NO"), 1}, {QStringLiteral("PROTOKOL_NO"), protocol}});
    };
    // 7000000001 is committed outside any transaction, so the duplicate written inside the
    // transaction below collides with it.
    examination("7000000001");
    try {
        // Inside the transaction, 7000000002 is written first and the duplicate then fails. The
        // count of 1 afterwards shows that the earlier write in the same transaction was undone
        // too.
        db.transaction([&] {
            examination("7000000002");
            examination("7000000001");
        });
        QFAIL("a second examination of the visit was written");
    } catch (const DatabaseError &error) {
        // contains is used rather than equality, so the check holds if the message carries more
        // text around the required sentence.
        QVERIFY2(error.message().contains(
                     QStringLiteral("Bu protokol numarasıyla kayıtlı bir muayene zaten var.")),
                 qPrintable(error.message()));
    }
    QCOMPARE(db.scalar(QStringLiteral("SELECT count(*) FROM \"MUAYENE_TAKIP\"")).toInt(), 1);
    // The connection goes on working after the failed transaction.
    db.transaction([&] { examination("7000000002"); });
    QCOMPARE(db.scalar(QStringLiteral("SELECT count(*) FROM \"MUAYENE_TAKIP\"")).toInt(), 2);
}

void TestServerDatabase::refusesWhatIsNoClinicOfItsOwn()
{
    REQUIRE_TEST_SERVER();
    struct Case
    {
        const char *name;
        const char *prepare; // SQL run on the database first
        bool createIfEmpty;
        QString message;
    };
    // korvela_baska holds an unrelated table and passes true; korvela_bos stays empty and passes
    // false. Both opens must fail with the same message.
    const Case cases[] = {
        {"korvela_baska", "CREATE TABLE muhasebe (no integer)", true,
         QStringLiteral("bir KORVELA klinik veritabanı değil; dokunulmadı.")},
        {"korvela_bos", nullptr, false,
         QStringLiteral("bir KORVELA klinik veritabanı değil; dokunulmadı.")},
    };
    for (const Case &c : cases) {
        const std::optional<ServerAddress> address = TestServer::freshDatabase(c.name);
        QVERIFY(address);
        // The table list taken after the prepare SQL is the snapshot that is compared again after
        // the refused open.
        const QStringList before = TestServer::tables(*address, c.prepare);
        Database db;
        try {
            db.openServer(*address, QString(), c.createIfEmpty);
            QFAIL(c.name);
        } catch (const DatabaseError &error) {
            QVERIFY2(error.message().contains(c.message), qPrintable(error.message()));
        }
        // After a refused open, the Database object must report that it is not open.
        QVERIFY(!db.isOpen());
        // Nothing was made in it.
        QCOMPARE(TestServer::tables(*address), before);
    }

    // A newer program's clinic is left alone.
    const std::optional<ServerAddress> newer = TestServer::freshDatabase("korvela_yeni_surum");
    {
        // This Database lives only inside the braces, so it is gone before the second open below.
        Database db;
        db.openServer(*newer, QString());
        // Raising SURUM by one makes the stored version newer than the program's own.
        db.exec(QStringLiteral("UPDATE \"KORVELA_VERITABANI\" SET \"SURUM\" = \"SURUM\" + 1"));
    }
    Database db;
    try {
        db.openServer(*newer, QString());
        QFAIL("a newer clinic was opened");
    } catch (const DatabaseError &error) {
        QVERIFY2(error.message().contains(QStringLiteral("daha yeni bir sürümüyle")),
                 qPrintable(error.message()));
    }

    // A server that is not there: said so, and the address without a password.
    ServerAddress nowhere = *TestServer::address();
    // The address is the test server's own with only the database name changed, so the connection
    // fails on the missing database.
    nowhere.database = QStringLiteral("olmayan_veritabani");
    try {
        // The same db, already refused once, is reused here. The error must begin with the
        // connection message and must not echo the password passed in.
        db.openServer(nowhere, QStringLiteral("gizli123"));
        QFAIL("a missing database was opened");
    } catch (const DatabaseError &error) {
        QVERIFY2(error.message().startsWith(QStringLiteral("Veritabanı sunucusuna bağlanılamadı")),
                 qPrintable(error.message()));
        QVERIFY(!error.message().contains(QStringLiteral("gizli123")));
    }
}

void TestServerDatabase::turkishRulesAsInTheFile()
{
    REQUIRE_TEST_SERVER();
    BothEngines both("korvela_turkce");
    Database &file = both.file;
    Database &server = both.server;
    const QString sql = QStringLiteral(
        "SELECT trlower('DİYARBAKIR IĞDIR'), trcontains('ŞIRNAK', 'ırn'), "
        "trcontains('istanbul', 'İST'), trcontains('IRMAK', 'irmak'), trcontains(1234567, '345'), "
        "trcontains(NULL, 'a'), trlower(NULL)");
    for (Database *db : {&file, &server}) {
        QSqlQuery query = db->exec(sql);
        QVERIFY(query.next());
        QCOMPARE(query.value(0).toString(), QStringLiteral("diyarbakır ığdır"));
        QCOMPARE(query.value(1).toInt(), 1);
        QCOMPARE(query.value(2).toInt(), 1);
        QCOMPARE(query.value(3).toInt(), 0);
        QCOMPARE(query.value(4).toInt(), 1);
        QCOMPARE(query.value(5).toInt(), 0);
        QVERIFY(query.value(6).isNull());

        // The same eleven names go into each engine's Hastalar table in the same order.
        for (const char *name : {"Zeynep", "çiğdem", "Irmak", "ipek", "Cansu", "Ömür", "oya",
                                 "Şule", "sena", "İlknur", "ılgın"})
            db->insert(QStringLiteral("Hastalar"), {{QStringLiteral("Adi"), name}});
        QStringList ordered;
        for (const QSqlRecord &row :
             db->records(QStringLiteral("SELECT \"Adi\" FROM \"Hastalar\" ORDER BY \"Adi\" "
                                        "COLLATE TURKCE")))
            ordered << row.value(0).toString();
        QCOMPARE(ordered.join(u' '), QStringLiteral("Cansu çiğdem ılgın Irmak İlknur ipek oya "
                                                    "Ömür sena Şule Zeynep"));
    }
}

void TestServerDatabase::searchesFindTheSameRows()
{
    // The registry's search, through the search index where the text is long enough, finds the
    // same patients in the same order on both engines.
    REQUIRE_TEST_SERVER();
    BothEngines both("korvela_arama");
    Database &file = both.file;
    Database &server = both.server;
    // Each tuple holds a name, surname, TCNo and DosyaNo. The %, _ and backslash in the names
    // check that search text is matched literally on both engines.
    const std::tuple<const char *, const char *, const char *, qint64> patients[] = {
        {"AYŞE", "IŞIK", "12345678901", 1001},        {"Ayşegül", "Işıkoğlu", "22345678901", 1002},
        {"IŞIL", "ÇAĞLAR", "32345678901", 21001},     {"ışıl", "yılmaz", "42345612345", 1003},
        {"İPEK", "50% İNDİRİM", "52345678901", 1004}, {"a_b", "C\\D", "62345678901", 1005},
    };
    for (Database *db : {&file, &server})
        for (const auto &[name, surname, tc, fileNo] : patients)
            db->insert(QStringLiteral("Hastalar"), {{QStringLiteral("Adi"), name},
                                                    {QStringLiteral("Soyadi"), surname},
                                                    {QStringLiteral("TCNo"), tc},
                                                    {QStringLiteral("DosyaNo"), fileNo}});
    using Column = PatientRepository::SearchColumn;
    // The searches span single characters, partial words, mixed case and digit runs, so both short
    // and long search paths are used.
    const std::pair<Column, const char *> searches[] = {
        {Column::Adi, "ayşe"},    {Column::Adi, "AYŞEG"},    {Column::Adi, "ışıl"},
        {Column::Adi, "IŞI"},     {Column::Adi, "ş"},        {Column::Adi, "a_b"},
        {Column::Adi, "_"},       {Column::Soyadi, "% i"},   {Column::Soyadi, "ışık"},
        {Column::Soyadi, "c\\d"}, {Column::TCNo, "2345"},    {Column::TCNo, "612345"},
        {Column::DosyaNo, "100"}, {Column::DosyaNo, "1001"},
    };
    for (const auto &[column, text] : searches) {
        // found[0] holds the file engine's rows and found[1] the server's, following the iteration
        // order of the loop below.
        QStringList found[2];
        int engine = 0;
        for (Database *db : {&file, &server}) {
            // reportQuery builds the search SQL for each engine's database. Columns 1 and 2 of
            // every row are joined as that row's label.
            QSqlQuery query =
                db->exec(PatientRepository(*db).reportQuery(column, QString::fromUtf8(text)));
            while (query.next())
                found[engine] << query.value(1).toString() + u' ' + query.value(2).toString();
            ++engine;
        }
        QCOMPARE(found[1], found[0]);
        // A non-empty result rules out both engines matching only because neither found anything.
        // The search text is the failure message.
        QVERIFY2(!found[0].isEmpty(), text);
    }
}

// QTEST_MAIN supplies main(). The moc include is needed because the Q_OBJECT class is declared in
// this .cpp.
QTEST_MAIN(TestServerDatabase)
#include "tst_serverdatabase.moc"
