#pragma once

#include "FixedClock.h"
#include "ScriptedDesktop.h"
#include "ScriptedPrompter.h"
#include "TestServer.h"
#include "core/UserSettings.h"
#include "db/ClinicContext.h"
#include "db/Database.h"

#include <QTemporaryDir>

#include <memory>

// A clinic of its own for one test: a temporary clinic folder (also KORVELA_HOME), a new
// database in it (or, with KORVELA_TEST_ENGINE=postgres, a new database of its own on the test
// server), per-user settings kept in that folder, a prompter that records messages,
// scripted file dialogs, a recording shell and a clock fixed at 2026-03-10 10:00, all
// gathered in a ClinicContext as the program's screens get it.
class ClinicFixture
{
public:
    // busyTimeoutMs: how long the clinic's connection waits for another workstation's lock.
    explicit ClinicFixture(int busyTimeoutMs = Database::BusyTimeoutMs);
    ~ClinicFixture();

    QString folder() const { return m_dir.path(); }
    // The folder the per-user settings are kept in.
    QString settingsFolder() const;
    ClinicContext &context() { return *m_context; }
    Database &db() { return m_context->db(); }
    UserSettings &settings() { return m_context->settings(); }

    ScriptedPrompter prompter;
    ScriptedChoosers choosers;
    RecordingShell shell;
    FixedClock clock;
    InlineWork background;

    // Opens a second connection to the same database, as another workstation would.
    std::unique_ptr<Database> openSecondConnection() const;

private:
    QTemporaryDir m_dir;
    QByteArray m_previousHome;
    QString m_serverDatabase; // the clinic's database on the test server, if there
    std::unique_ptr<ClinicContext> m_context;
};

// Skips a test of what only a clinic file does (its folder, its file) on the test server.
#define FILE_CLINIC_ONLY()                                                                         \
    do {                                                                                           \
        if (TestServer::enginePostgres())                                                          \
            QSKIP("a clinic file's own behaviour");                                                \
    } while (false)

// SQL for tests that reads or writes alike on both engines.
namespace TestSql {

// Makes every statement of event ("BEFORE UPDATE", "BEFORE INSERT", ...) on table fail with
// message, or only those whose row matches condition (SQL over NEW), as a damaged disk or a
// lock would.
// Returns the name to give allowWrites().
QString failWrites(Database &db, const QString &event, const QString &table, const QString &message,
                   const QString &condition = {});
void allowWrites(Database &db, const QString &failure, const QString &table);
// Takes the clinic's write lock on db, as another workstation's writing transaction holds it.
void holdWriteLock(Database &db);
// The first column of every row of sql, joined with commas.
QString joined(const Database &db, const QString &sql, const QVariantList &params = {});
// Takes the ledger's cancellations (its link and cancellation columns and their index) out of
// db, as a clinic of version 11 has it; the version is left to the caller.
void removeLedgerCancellations(Database &db);
// Takes the drugs' classes and pregnancy warnings and the prescriptions' warnings out of db, as a
// clinic of version 12 has it; the version is left to the caller.
void removePrescribingWarnings(Database &db);

} // namespace TestSql
