#pragma once

#include <QObject>
#include <QString>

#include <functional>

class Database;
class Prompter;

// Watches the one database connection, which may run over a shared folder that can vanish,
// and restores it. Every screen reaches it through ClinicContext::connection(). Whether the
// file answers is learnt from the background poll (setReachable), never by reading on the
// window's thread:
//  - the poll's slow beat calls watchdogTick() every 5000 ms;
//  - a lost connection found by any check is closed with the before-disconnect warning;
//  - the polyclinic screen calls checkBeforeAction() before its list and record actions and
//    checkAndRetry() from its timer (stopped while the check runs).
// At most one of its message boxes is open at a time: checks that arrive meanwhile (timer
// ticks handled inside an open box) are skipped and run again at the next tick.
class ConnectionGuard : public QObject
{
    Q_OBJECT

public:
    ConnectionGuard(Database &db, Prompter &prompter, QObject *parent = nullptr);

    // The login window's İlkGiris: while off, a lost connection closes without the warning.
    // The program turns it off while it switches the connection to another folder itself.
    void setWarningArmed(bool armed) { m_warningArmed = armed; }
    bool warningArmed() const { return m_warningArmed; }

    // How the program ends when the user chooses so (QCoreApplication::exit by default).
    void setEndProgram(std::function<void()> endProgram);

    // True while one of the guard's messages is open.
    bool busy() const { return m_busy; }

    // What the last background poll found: whether the database file answers.
    void setReachable(bool reachable) { m_reachable = reachable; }

    // True when the connection is open and the database file answers. A connection found lost
    // is closed here; while armed, the before-disconnect warning asks whether to end the program
    // or to keep working, and then tries to open the connection again.
    bool isUsable();

    // The watchdog, with what the poll found: a lost connection is handled as isUsable() does,
    // a closed one is opened again, and either says whether that worked.
    void watchdogTick(bool reachable);

    // Polyclinic check before an action: true to go on with it, false to skip it.
    bool checkBeforeAction();

    // Polyclinic check with retries: true when the connection is usable; false when it is not
    // and the user chose to end the program.
    bool checkAndRetry();

    // Shows a message about the connection unless one of the guard's messages is open.
    void report(const QString &text);

signals:
    // The connection was opened again; screens re-read what they show.
    void reconnected();

private:
    class BusyScope;

    bool reopen(const QString &successText, const QString &failurePrefix);
    void endProgram();

    Database &m_db;
    Prompter &m_prompter;
    std::function<void()> m_endProgram;
    bool m_warningArmed = true;
    bool m_reachable = true;
    bool m_busy = false;
    bool m_ended = false;
};
