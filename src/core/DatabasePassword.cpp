/*
 * Reads the database password from the user setting, treating an empty stored value like none;
 * current then falls back to the built-in default, while forServer tries PGPASSWORD before that.
 */
#include "DatabasePassword.h"

#include "core/UserSettings.h"

namespace DatabasePassword {

QString current(const UserSettings &settings)
{
    const std::optional<QString> stored = settings.value(SettingKeys::VeritabaniSifresi);
    return stored && !stored->isEmpty() ? *stored : QStringLiteral("tavsenko47");
}

QString forServer(const UserSettings &settings)
{
    const std::optional<QString> stored = settings.value(SettingKeys::VeritabaniSifresi);
    if (stored && !stored->isEmpty())
        return *stored;
    if (const QString fromEnvironment = qEnvironmentVariable("PGPASSWORD");
        !fromEnvironment.isEmpty())
        return fromEnvironment;
    return current(settings);
}

} // namespace DatabasePassword
