#pragma once

#include <QMetaType>
#include <QObject>
#include <QString>

#include <optional>

struct DatabaseLocation;
class Clock;
class Database;
class PollWorker;
class QThread;

// What one poll of the clinic database found.
struct PollResult
{
    // Counts from 1; every fifth poll is a slow beat (the five-second checks).
    qint64 tick = 0;
    // The database file answered (a file busy with another workstation's write answers too).
    bool reachable = true;
    // Today's admissions waiting for the doctor, and this workstation's unread chat messages;
    // nothing when the database was busy or unreachable and the poll skipped them.
    std::optional<int> waiting;
    std::optional<int> unread;
    // Reads that failed for another reason than a busy file.
    QString waitingError;
    QString unreadError;

    bool slowBeat() const { return tick % 5 == 0; }
};
Q_DECLARE_METATYPE(PollResult)

// The one background poll of the clinic database: every second, on its own thread and its own
// read-only connection with a short wait for locks, it checks that the file answers and reads
// the waiting and unread counts, and hands the result to the window's thread through polled().
// The window never waits on the database for it: a poll that finds the file busy skips its
// reads, and while one result is still waiting to be taken no other is sent.
class ClinicPoller : public QObject
{
    Q_OBJECT

public:
    static constexpr int IntervalMs = 1000;
    static constexpr int BusyTimeoutMs = 100;

    ClinicPoller(const Clock &clock, QObject *parent = nullptr);
    // Stops the thread; a thread stuck on an unreachable share is left to end with the program.
    ~ClinicPoller() override;

    // Starts polling the database at location (again, after a change of database).
    void start(const DatabaseLocation &location);
    bool isRunning() const;
    // This workstation's chat id, whose unread messages are counted.
    void setChatId(const QString &chatId);

    // The reads of one poll on db, a connection to a file that answers (tick left at 0).
    static PollResult read(Database &db, const Clock &clock, const QString &chatId);

signals:
    void polled(const PollResult &result);

private:
    void deliver(const PollResult &result);

    const Clock &m_clock;
    QThread *m_thread = nullptr;
    PollWorker *m_worker = nullptr;
    QString m_chatId;
};
