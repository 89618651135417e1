/*
 * Runs the deletion of old chat messages on a thread it owns. The constructor wraps run() in that
 * thread, startLater() starts it at low priority from the event loop, and the destructor raises
 * the stop flag and waits. run() opens its own connection on that thread and repeats batched
 * deletes until one comes back short.
 */
#include "ChatCleanup.h"

#include "core/Log.h"
#include "db/ChatRepository.h"
#include "db/Database.h"
#include "db/DatabaseError.h"

#include <QThread>
#include <QTimer>

ChatCleanup::ChatCleanup(const DatabaseLocation &location, const QDateTime &start, QObject *parent,
                         int batch)
    : QObject(parent)
    , m_location(location)
    , m_start(start)
    , m_batch(batch)
    , m_thread(QThread::create([this] { run(); }))
{
    m_thread->setParent(this);
}

ChatCleanup::~ChatCleanup()
{
    m_stop = true;
    m_thread->wait();
}

void ChatCleanup::startLater()
{
    QTimer::singleShot(0, this, [this] { m_thread->start(QThread::LowPriority); });
}

bool ChatCleanup::isFinished() const
{
    return m_thread->isFinished();
}

void ChatCleanup::run()
{
    try {
        Database db;
        db.open(m_location, false);
        ChatRepository chat(db);
        int removed = 0;
        int batch = 0;
        do {
            batch = chat.removeOlderThan(m_start, m_batch);
            removed += batch;
        } while (batch == m_batch && !m_stop);
        if (removed > 0)
            qCInfo(lcDb) << "old chat messages deleted:" << removed;
    } catch (const DatabaseError &error) {
        qCWarning(lcDb).noquote() << "old chat messages could not be deleted:" << error.message();
    }
}
