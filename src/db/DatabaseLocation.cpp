#include "DatabaseLocation.h"

#include "core/ClinicPaths.h"
#include "core/DatabasePassword.h"
#include "core/UserSettings.h"

#include <QDir>

QString DatabaseLocation::describe() const
{
    return server ? server->toString()
                  : QDir::toNativeSeparators(ClinicPaths::databaseFile(folder));
}

DatabaseLocation DatabaseLocation::configured(const UserSettings &settings, const QString &folder,
                                              const QString &serverText, QString *error)
{
    DatabaseLocation location{folder, std::nullopt, QString()};
    const QString text =
        serverText.isEmpty() ? settings.text(SettingKeys::VeritabaniSunucusu) : serverText;
    if (text.isEmpty())
        return location;
    location.server = ServerAddress::parse(text, error);
    if (!location.server)
        return location;
    location.password = DatabasePassword::forServer(settings);
    // The shared folder, when one is set, keeps the files every workstation sees. One that
    // cannot be reached now stays the clinic folder all the same: attaching then says so,
    // where a local folder would keep files no other workstation finds.
    if (const QString shared = settings.text(SettingKeys::VeritabaniYOLU); !shared.isEmpty())
        location.folder = shared;
    return location;
}
