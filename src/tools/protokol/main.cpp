#include "core/ClinicPaths.h"
#include "core/UserSettings.h"
#include "db/Database.h"
#include "tools/protokol/ProtocolToolWindow.h"
#include "ui/MessageBoxPrompter.h"
#include "ui/TurkishUi.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("PROTOKOLDEGIS"));
    QApplication::setApplicationDisplayName(QStringLiteral("KORVELA ZIZOZU PROTOKOL ÖZEL"));
    TurkishUi::install(app);

    // The database this user's clinic program works on: the server when one is set, else the
    // database folder on another computer when one is set, else the local one. A tool that
    // renumbers records never falls back to another database than the one named.
    const UserSettings settings;
    const QString remote = settings.text(SettingKeys::VeritabaniYOLU);
    QString problem;
    const DatabaseLocation location = DatabaseLocation::configured(
        settings, remote.isEmpty() ? ClinicPaths::clinicFolder() : remote, QString(), &problem);
    MessageBoxPrompter prompter;
    if (!problem.isEmpty()) {
        prompter.warn(problem, QStringLiteral("PROTOKOLDEGIS"));
        return 1;
    }
    Database database;
    try {
        database.open(location, false);
    } catch (const DatabaseError &error) {
        prompter.warn(error.message(), QStringLiteral("PROTOKOLDEGIS"));
        return 1;
    }

    ProtocolToolWindow window(database, prompter);
    window.show();
    return app.exec();
}
