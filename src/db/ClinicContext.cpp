#include "ClinicContext.h"

#include "core/UserSettings.h"
#include "db/ConnectionGuard.h"

#include <QSysInfo>

namespace {
QString thisWorkstation()
{
    QString user = qEnvironmentVariable("USER");
    if (user.isEmpty())
        user = qEnvironmentVariable("USERNAME");
    return QSysInfo::machineHostName() + u'/' + user;
}
} // namespace

ClinicContext::ClinicContext(std::unique_ptr<Database> database,
                             std::unique_ptr<UserSettings> settings, Desktop desktop)
    : m_database(std::move(database))
    , m_settings(std::move(settings))
    , m_desktop(desktop)
    , m_billedOnly(std::make_unique<BilledOnlyMode>(*m_settings))
    , m_connection(std::make_unique<ConnectionGuard>(*m_database, m_desktop.prompter))
{
    workstationId = thisWorkstation();
}

ClinicContext::~ClinicContext() = default;
