#pragma once

#include "FixedClock.h"
#include "ScriptedPrompter.h"
#include "core/UserSettings.h"
#include "db/Database.h"

#include <QTemporaryDir>

#include <memory>

// A clinic of its own for one test: a temporary clinic folder (also KORVELA_HOME), a new
// database in it, per-user settings kept in that folder, a prompter that records messages
// and a clock fixed at 2026-03-10 10:00.
class ClinicFixture
{
public:
    ClinicFixture();
    ~ClinicFixture();

    QString folder() const { return m_dir.path(); }
    Database &db() { return *m_db; }
    UserSettings &settings() { return *m_settings; }
    ScriptedPrompter prompter;
    FixedClock clock;

    // Opens a second connection to the same database, as another workstation would.
    std::unique_ptr<Database> openSecondConnection() const;

private:
    QTemporaryDir m_dir;
    QByteArray m_previousHome;
    std::unique_ptr<Database> m_db;
    std::unique_ptr<UserSettings> m_settings;
};
