#include "DatabasePassword.h"

#include "core/UserSettings.h"

namespace DatabasePassword {

QString current(const UserSettings &settings)
{
    const std::optional<QString> stored = settings.value(SettingKeys::VeritabaniSifresi);
    return stored && !stored->isEmpty() ? *stored : QStringLiteral("tavsenko47");
}

} // namespace DatabasePassword
