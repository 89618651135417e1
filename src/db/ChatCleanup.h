#pragma once

#include "db/DatabaseLocation.h"

#include <QDateTime>
#include <QObject>

#include <atomic>

class QThread;

// Deletes the chat messages sent before a moment on a thread of its own, over its own
// connection, a batch at a time: each batch is one short write, so the other workstations'
// writes get the database between them. A failure only goes to the log. Destroying the
// cleanup stops it after the batch in hand.
class ChatCleanup : public QObject
{
    Q_OBJECT

public:
    // How many messages one write deletes at most.
    static constexpr int DefaultBatch = 2000;

    ChatCleanup(const DatabaseLocation &location, const QDateTime &start, QObject *parent,
                int batch = DefaultBatch);
    ~ChatCleanup() override;

    // Starts the deletion once the event loop runs again, so whoever asked shows first.
    void startLater();
    bool isFinished() const;

private:
    void run();

    const DatabaseLocation m_location;
    const QDateTime m_start;
    const int m_batch;
    std::atomic_bool m_stop = false;
    QThread *m_thread;
};
