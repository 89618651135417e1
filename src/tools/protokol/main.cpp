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

    // The clinic folder this user's clinic program works in: the database folder on another
    // computer when one is set, else the local one.
    const QString remote = UserSettings().text(SettingKeys::VeritabaniYOLU);
    MessageBoxPrompter prompter;
    Database database;
    try {
        database.open(remote.isEmpty() ? ClinicPaths::clinicFolder() : remote, false);
    } catch (const DatabaseError &error) {
        prompter.warn(error.message(), QStringLiteral("PROTOKOLDEGIS"));
        return 1;
    }

    ProtocolToolWindow window(database, prompter);
    window.show();
    return app.exec();
}
