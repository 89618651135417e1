#include "core/ClinicPaths.h"
#include "core/UserSettings.h"
#include "core/Version.h"
#include "db/Database.h"
#include "tools/protokol/ProtocolToolWindow.h"
#include "ui/MessageBoxPrompter.h"
#include "ui/TurkishUi.h"

#include <QApplication>
#include <QCommandLineParser>

namespace {

// --help and --version answer on the terminal, with no window and no display needed.
bool answersOnTerminal(int argc, char *argv[])
{
    for (int i = 1; i < argc; ++i) {
        const QByteArray argument(argv[i]);
        if (argument == "--help" || argument == "-h" || argument == "--version" || argument == "-v")
            return true;
    }
    return false;
}

int runCommandLine(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("PROTOKOLDEGIS"));
    QCoreApplication::setApplicationVersion(QString::fromLatin1(ProgramVersion));
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Bir muayenenin protokol numarasını o ziyaretin bütün kayıtlarında "
                       "değiştirir. Klinik programının ayarlarındaki veritabanını açar."));
    parser.addHelpOption();
    parser.addVersionOption();
    parser.process(app);
    return 0;
}

} // namespace

int main(int argc, char *argv[])
{
    if (answersOnTerminal(argc, argv))
        return runCommandLine(argc, argv);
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
