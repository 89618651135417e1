#include "ClinicContext.h"

#include "core/UserSettings.h"
#include "db/ClinicPoller.h"
#include "db/ConnectionGuard.h"

#include <QDir>
#include <QSysInfo>

namespace {
QString thisWorkstation()
{
    QString user = qEnvironmentVariable("USER");
    if (user.isEmpty())
        user = qEnvironmentVariable("USERNAME");
    // The user's home folder tells apart two user profiles of one name on one computer (two
    // programs run side by side with their own settings are two workstations).
    return QSysInfo::machineHostName() + u'/' + user + u'@' + QDir::homePath();
}

} // namespace

ClinicContext::ClinicContext(std::unique_ptr<Database> database,
                             std::unique_ptr<UserSettings> settings, Desktop desktop)
    : m_database(std::move(database))
    , m_settings(std::move(settings))
    , m_desktop(desktop)
    , m_billedOnly(std::make_unique<BilledOnlyMode>(*m_settings))
    , m_connection(std::make_unique<ConnectionGuard>(*m_database, m_desktop.prompter))
    , m_poller(std::make_unique<ClinicPoller>(m_desktop.clock))
{
    workstationId = thisWorkstation();
    // The guard hears each poll before any screen does, so their checks see the same answer.
    QObject::connect(m_poller.get(), &ClinicPoller::polled, m_connection.get(),
                     [guard = m_connection.get()](const PollResult &result) {
                         if (result.slowBeat())
                             guard->watchdogTick(result.reachable);
                         else
                             guard->setReachable(result.reachable);
                     });
}

void ClinicContext::startPolling()
{
    m_poller->start(m_database->location());
}

ClinicContext::~ClinicContext()
{
    // The poll goes first: nothing may reach the guard or the screens while they go.
    m_poller.reset();
}
