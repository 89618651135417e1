/*
 * Keeps the billed-only switch in memory, read once from OzelOzellik, where only "acik" means on;
 * switchOff writes "kapali" even when already off, but changed is emitted only when the state
 * really flips.
 */
#include "BilledOnlyMode.h"

#include "core/UserSettings.h"

BilledOnlyMode::BilledOnlyMode(UserSettings &settings, QObject *parent)
    : QObject(parent)
    , m_settings(settings)
    , m_on(settings.text(SettingKeys::OzelOzellik) == QLatin1String("acik"))
{
}

void BilledOnlyMode::switchOn()
{
    if (m_on)
        return;
    m_on = true;
    m_settings.setValue(SettingKeys::OzelOzellik, QStringLiteral("acik"));
    emit changed(true);
}

void BilledOnlyMode::switchOff()
{
    m_settings.setValue(SettingKeys::OzelOzellik, QStringLiteral("kapali"));
    if (!m_on)
        return;
    m_on = false;
    emit changed(false);
}
