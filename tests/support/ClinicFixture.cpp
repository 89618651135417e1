/*
 * Builds and tears down a clinic of its own for one test, and holds SQL helpers that choose their
 * statements by the database's engine. The constructor fixes the clock, remembers KORVELA_HOME and
 * points it at a new temporary folder. It then opens a database file there, or a database of this
 * fixture's own on the test server, and hands the database, settings and scripted desktop parts to
 * one ClinicContext. The destructor checks the prompter's questions and answers, releases the
 * context before any server database is dropped, and restores KORVELA_HOME.
 */
#include "ClinicFixture.h"

#include "TestServer.h"

#include <QDir>
#include <QStandardPaths>
#include <QTest>

#include <QAtomicInteger>
#include <QSqlRecord>

ClinicFixture::ClinicFixture(int busyTimeoutMs)
    : clock(QDateTime(QDate(2026, 3, 10), QTime(10, 0)))
    , m_previousHome(qgetenv("KORVELA_HOME"))
{
    // Qt's standard paths point at test locations, so the run leaves the user's own folders alone.
    QStandardPaths::setTestModeEnabled(true);
    if (!m_dir.isValid())
        qFatal("ClinicFixture: no temporary folder");
    qputenv("KORVELA_HOME", m_dir.path().toUtf8());
    auto database = std::make_unique<Database>(busyTimeoutMs);
    if (TestServer::enginePostgres()) {
        // A clinic database of its own on the test server; the folder keeps the files.
        static QAtomicInteger<int> made;
        m_serverDatabase = QStringLiteral("klinik_%1_%2")
                               .arg(QCoreApplication::applicationPid())
                               .arg(made.fetchAndAddRelaxed(1));
        const std::optional<ServerAddress> server = TestServer::clinicDatabase(m_serverDatabase);
        if (!server)
            qFatal("ClinicFixture: no clinic database on the test server (KORVELA_TEST_POSTGRES)");
        database->open(DatabaseLocation{m_dir.path(), server, QString()});
    } else {
        database->open(m_dir.path());
    }
    // The context owns the database and the settings through their unique pointers.
    m_context = std::make_unique<ClinicContext>(
        std::move(database), std::make_unique<UserSettings>(settingsFolder()),
        ClinicContext::Desktop{prompter, choosers, shell, clock, background});
}

ClinicFixture::~ClinicFixture()
{
    // Every question a test caused was answered as the test meant, and none was left over.
    QVERIFY2(prompter.unansweredQuestions() == 0, "a question nobody answered");
    QVERIFY2(prompter.pendingAnswers() == 0, "an answer nobody asked for");
    // The context goes first, closing the clinic's connection, because a PostgreSQL database with
    // an open connection cannot be dropped.
    m_context.reset();
    if (!m_serverDatabase.isEmpty())
        TestServer::dropDatabase(m_serverDatabase);
    // An empty saved value, whether unset or set empty, ends with the variable unset.
    if (m_previousHome.isEmpty())
        qunsetenv("KORVELA_HOME");
    else
        qputenv("KORVELA_HOME", m_previousHome);
}

QString ClinicFixture::settingsFolder() const
{
    return QDir(m_dir.path()).filePath(QStringLiteral("ayarlar"));
}

std::unique_ptr<Database> ClinicFixture::openSecondConnection() const
{
    // The second connection uses Database's default busy timeout, not the one this fixture was
    // built with.
    auto second = std::make_unique<Database>();
    second->open(m_context->db().location(), false);
    return second;
}

namespace TestSql {

QString failWrites(Database &db, const QString &event, const QString &table, const QString &message,
                   const QString &condition)
{
    // The counter spans every call in the process, giving test_hatasi_1, test_hatasi_2 and so on,
    // so several failures can stand on one table at once.
    static int made = 0;
    const QString name = QStringLiteral("test_hatasi_%1").arg(++made);
    // message and condition are pasted into the SQL text, so message must hold no single quote.
    if (db.dialect().engine() == SqlDialect::Engine::Sqlite) {
        db.exec(QStringLiteral("CREATE TRIGGER %1 %2 ON %3 %4 BEGIN SELECT RAISE(ABORT, '%5'); END")
                    .arg(name, event, table,
                         condition.isEmpty() ? QString() : QStringLiteral("WHEN ") + condition,
                         message));
        return name;
    }
    // PostgreSQL needs a trigger function, which takes the trigger's name; its WHEN clause goes in
    // the parentheses PostgreSQL requires.
    db.exec(QStringLiteral("CREATE FUNCTION %1() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN "
                           "RAISE EXCEPTION '%2'; END $$")
                .arg(name, message));
    db.exec(
        QStringLiteral("CREATE TRIGGER %1 %2 ON %3 FOR EACH ROW %4 EXECUTE FUNCTION %1()")
            .arg(name, event, table,
                 condition.isEmpty() ? QString() : QStringLiteral("WHEN (") + condition + u')'));
    return name;
}

void allowWrites(Database &db, const QString &failure, const QString &table)
{
    // A PostgreSQL trigger belongs to a table, so its DROP names the table; SQLite's does not.
    if (db.dialect().engine() == SqlDialect::Engine::Sqlite)
        db.exec(QStringLiteral("DROP TRIGGER %1").arg(failure));
    else
        db.exec(QStringLiteral("DROP TRIGGER %1 ON %2").arg(failure, table));
}

void holdWriteLock(Database &db)
{
    // Begins the engine's writing transaction and leaves it open, so the lock lasts until db ends
    // it.
    for (const QString &statement : db.dialect().beginWrite())
        db.exec(statement);
}

QString joined(const Database &db, const QString &sql, const QVariantList &params)
{
    QStringList values;
    for (const QSqlRecord &row : db.records(sql, params))
        values << row.value(0).toString();
    return values.join(u',');
}

void removeLedgerCancellations(Database &db)
{
    // The index goes first, since SQLite refuses to drop a column an index uses.
    db.exec(QStringLiteral("DROP INDEX \"ix_ODEME_CIZELGESI_IPTAL_EDILEN_ID\""));
    for (const char *column : {"ISLEM_ID", "IPTAL_EDILEN_ID", "IPTAL_NEDENI"})
        db.exec(QStringLiteral("ALTER TABLE \"ODEME_CIZELGESI\" DROP COLUMN %1")
                    .arg(Database::quoted(QLatin1String(column))));
}

void removePrescribingWarnings(Database &db)
{
    db.exec(QStringLiteral("DROP TABLE \"RECETE_UYARILARI\""));
    for (const char *column : {"ilacSinifi", "gebelikUyarisi"})
        db.exec(QStringLiteral("ALTER TABLE \"ilacListesi\" DROP COLUMN %1")
                    .arg(Database::quoted(QLatin1String(column))));
}

} // namespace TestSql
