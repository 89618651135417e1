#pragma once

#include "FixedClock.h"
#include "ScriptedDesktop.h"
#include "ScriptedPrompter.h"
#include "core/UserSettings.h"
#include "db/ClinicContext.h"
#include "db/Database.h"

#include <QTemporaryDir>

#include <memory>

// A clinic of its own for one test: a temporary clinic folder (also KORVELA_HOME), a new
// database in it, per-user settings kept in that folder, a prompter that records messages,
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
    std::unique_ptr<ClinicContext> m_context;
};
