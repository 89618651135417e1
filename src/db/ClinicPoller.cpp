/*
 * Splits the poll across two threads. ClinicPoller lives on the window's thread and owns a
 * QThread, and PollWorker, moved onto it, does all the database work. start() creates both once
 * and passes the chat id and location by queued invokeMethod calls. The worker's timer runs
 * poll(), whose result returns by queued signal to deliver(). The pending flag is the only field
 * both threads touch, hence atomic.
 */
#include "ClinicPoller.h"

#include "core/Clock.h"
#include "core/Log.h"
#include "db/AdmissionRepository.h"
#include "db/ChatRepository.h"
#include "db/Database.h"

#include <QThread>
#include <QTimer>

#include <atomic>
#include <memory>

class PollWorker : public QObject
{
    Q_OBJECT

public:
    explicit PollWorker(const Clock &clock)
        : m_clock(clock)
    {
    }

    // Set while a result is on its way to the window's thread.
    std::atomic_bool pending{false};

    // Runs again for a new location. The connection is closed rather than rebuilt, so the next
    // poll reopens it at m_location through ensureOpen. The timer is made once and restarted.
    void begin(const DatabaseLocation &location)
    {
        m_location = location;
        // A connection belongs to the thread that made it: this one is made on the poll's own.
        if (!m_db) {
            m_db = std::make_unique<Database>(ClinicPoller::BusyTimeoutMs);
            m_db->setReadOnly(true);
        }
        m_db->close();
        if (!m_timer) {
            m_timer = new QTimer(this);
            m_timer->setInterval(ClinicPoller::IntervalMs);
            QObject::connect(m_timer, &QTimer::timeout, this, [this] { poll(); });
        }
        m_timer->start();
    }

    void setChatId(const QString &chatId) { m_chatId = chatId; }

signals:
    void polled(const PollResult &result);

private:
    // A failed open returns false instead of throwing, so an unreachable share becomes an
    // unreachable result rather than an exception out of the timer's slot.
    bool ensureOpen()
    {
        if (m_db->isOpen())
            return true;
        try {
            m_db->open(m_location, false);
            return true;
        } catch (const DatabaseError &) {
            return false;
        }
    }

    void poll()
    {
        // The tick also counts polls skipped while pending. So ticks follow the timer's fires, but
        // a slow beat that falls on a skipped poll is never delivered.
        ++m_tick;
        // The window has not taken the previous result yet: nothing queues up behind it.
        if (pending.load())
            return;
        PollResult result;
        if (ensureOpen() && m_db->probe()) {
            result = ClinicPoller::read(*m_db, m_clock, m_chatId);
        } else {
            result.reachable = false;
            // Closing after a failed probe makes the next poll open the connection afresh.
            m_db->close();
        }
        result.tick = m_tick;
        pending.store(true);
        emit polled(result);
    }

    const Clock &m_clock;
    std::unique_ptr<Database> m_db;
    DatabaseLocation m_location;
    QString m_chatId;
    QTimer *m_timer = nullptr;
    qint64 m_tick = 0;
};

namespace {

// Runs read; a busy file leaves the count empty, another failure fills error.
template <typename Read>
void count(std::optional<int> &value, QString &error, Read &&read)
{
    try {
        value = read();
    } catch (const DatabaseError &failure) {
        if (!failure.isBusy())
            error = failure.message();
    }
}

} // namespace

PollResult ClinicPoller::read(Database &db, const Clock &clock, const QString &chatId)
{
    PollResult result;
    count(result.waiting, result.waitingError,
          [&] { return AdmissionRepository(db).waitingCountOn(clock.today()); });
    if (!chatId.isEmpty())
        count(result.unread, result.unreadError,
              [&] { return ChatRepository(db).unreadCount(chatId); });
    return result;
}

ClinicPoller::ClinicPoller(const Clock &clock, QObject *parent)
    : QObject(parent)
    , m_clock(clock)
{
    qRegisterMetaType<PollResult>();
}

ClinicPoller::~ClinicPoller()
{
    if (!m_thread)
        return;
    m_thread->quit();
    // The stop is bounded at three seconds; on timeout neither the thread object nor its worker is
    // deleted.
    if (m_thread->wait(3000)) {
        delete m_thread;
        return;
    }
    // Stuck on a share that does not answer: the program's end takes it down.
    qCWarning(lcDb) << "poller thread did not stop; left to end with the program";
}

void ClinicPoller::start(const DatabaseLocation &location)
{
    if (!m_thread) {
        m_thread = new QThread;
        m_thread->setObjectName(QStringLiteral("ClinicPoller"));
        m_worker = new PollWorker(m_clock);
        m_worker->moveToThread(m_thread);
        connect(m_worker, &PollWorker::polled, this, &ClinicPoller::deliver);
        connect(m_thread, &QThread::finished, m_worker, &QObject::deleteLater);
        m_thread->start();
        // Copied first: the lambda runs on the poll thread and must not read m_chatId, which
        // setChatId changes on this thread.
        const QString chatId = m_chatId;
        QMetaObject::invokeMethod(m_worker,
                                  [worker = m_worker, chatId] { worker->setChatId(chatId); });
    }
    QMetaObject::invokeMethod(m_worker, [worker = m_worker, location] { worker->begin(location); });
}

bool ClinicPoller::isRunning() const
{
    return m_thread && m_thread->isRunning();
}

void ClinicPoller::setChatId(const QString &chatId)
{
    m_chatId = chatId;
    if (m_worker)
        QMetaObject::invokeMethod(m_worker,
                                  [worker = m_worker, chatId] { worker->setChatId(chatId); });
}

void ClinicPoller::deliver(const PollResult &result)
{
    // Cleared before re-emitting, so the worker may send again from its next timer fire onward.
    m_worker->pending.store(false);
    emit polled(result);
}

#include "ClinicPoller.moc"
