#pragma once

#include "core/BilledOnlyMode.h"
#include "db/ClinicEvents.h"
#include "db/Database.h"

#include <memory>

class BackgroundWork;
class ClinicPoller;
class Clock;
class ConnectionGuard;
class Choosers;
class Prompter;
class Shell;
class UserSettings;

// What every screen works with, for as long as the program runs: the database connection,
// the per-user settings, the billed-only mode, the connection watchdog, the background poll of
// the database (started by the login window; tests start it when they need it), the notices of
// changes that open windows follow, this workstation's chat ids, and the seams to the desktop
// (message boxes, file dialogs, the shell, the clock, long work off the window's thread).
// Screens make the repositories they need on db(); they are light objects over the one
// connection.
class ClinicContext
{
public:
    struct Desktop
    {
        Prompter &prompter;
        Choosers &choosers;
        Shell &shell;
        Clock &clock;
        BackgroundWork &background;
    };

    // Takes over the settings store and an already opened database.
    ClinicContext(std::unique_ptr<Database> database, std::unique_ptr<UserSettings> settings,
                  Desktop desktop);
    ~ClinicContext();
    ClinicContext(const ClinicContext &) = delete;
    ClinicContext &operator=(const ClinicContext &) = delete;

    Database &db() { return *m_database; }
    UserSettings &settings() { return *m_settings; }
    BilledOnlyMode &billedOnly() { return *m_billedOnly; }
    ConnectionGuard &connection() { return *m_connection; }
    ClinicPoller &poller() { return *m_poller; }
    // Starts the background poll on the database's folder, or moves it to a new folder.
    void startPolling();
    ClinicEvents &events() { return m_events; }
    Prompter &prompter() { return m_desktop.prompter; }
    Choosers &choosers() { return m_desktop.choosers; }
    Shell &shell() { return m_desktop.shell; }
    Clock &clock() { return m_desktop.clock; }
    BackgroundWork &background() { return m_desktop.background; }

    // This workstation's chat id and the other one's, set when the main menu opens.
    QString chatOwnId;
    QString chatOtherId;
    // Names this running program among the workstations sharing the database (one program
    // runs per user and computer), so that each keeps its own draft rows.
    QString workstationId;

private:
    std::unique_ptr<Database> m_database;
    std::unique_ptr<UserSettings> m_settings;
    Desktop m_desktop;
    std::unique_ptr<BilledOnlyMode> m_billedOnly;
    std::unique_ptr<ConnectionGuard> m_connection;
    std::unique_ptr<ClinicPoller> m_poller;
    ClinicEvents m_events;
};
