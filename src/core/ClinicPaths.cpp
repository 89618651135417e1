/*
 * Finds the clinic folder, from KORVELA_HOME when set and not empty, else the platform default,
 * and names the database file inside a given folder.
 */
#include "ClinicPaths.h"

#include <QDir>

namespace ClinicPaths {

QString clinicFolder()
{
    const QString home = qEnvironmentVariable("KORVELA_HOME");
    if (!home.isEmpty())
        return QDir::cleanPath(home);
#ifdef Q_OS_WIN
    return QStringLiteral("C:/KORVELAKLINIK");
#else
    return QDir::home().filePath(QStringLiteral("KORVELAKLINIK"));
#endif
}

QString databaseFileName()
{
    return QStringLiteral("veritabani.db");
}

QString databaseFile(const QString &folder)
{
    return QDir(folder).filePath(databaseFileName());
}

} // namespace ClinicPaths
