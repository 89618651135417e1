#include "app/IntegrityCheck.h"
#include "app/SingleInstance.h"
#include "app/TMdiForm.h"
#include "core/ClinicPaths.h"
#include "core/Clock.h"
#include "core/Log.h"
#include "core/UserSettings.h"
#include "db/ClinicContext.h"
#include "db/Database.h"
#include "ui/ClinicApplication.h"
#include "ui/DesktopShell.h"
#include "ui/MessageBoxPrompter.h"
#include "ui/QtChoosers.h"
#include "ui/ThreadedWork.h"
#include "ui/TurkishUi.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QCoreApplication>

#include <cstdio>

namespace {

const QString programTitle = QStringLiteral("KORVELA ZIZOZU");

// korvelaklinik --init-database FOLDER: prepares a new clinic folder and leaves.
int initDatabase(const QString &folder)
{
    try {
        Database::create(folder);
    } catch (const DatabaseError &error) {
        std::fprintf(stderr, "%s\n", qPrintable(error.message()));
        return 1;
    }
    std::printf("%s\n", qPrintable(QStringLiteral("Yeni klinik veritabanı oluşturuldu: %1")
                                       .arg(ClinicPaths::databaseFile(folder))));
    return 0;
}

// The command line: --help, and --init-database, which prepares a clinic folder on a
// machine without a display (a file server reached over SSH).
int runCommandLine(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(programTitle);
    QCommandLineParser parser;
    parser.addHelpOption();
    const QCommandLineOption initOption(
        QStringLiteral("init-database"),
        QStringLiteral("Boş bir klinik veritabanını KLASÖR içinde oluşturur ve çıkar."),
        QStringLiteral("KLASÖR"));
    parser.addOption(initOption);
    parser.process(app);
    return initDatabase(parser.value(initOption));
}

} // namespace

int main(int argc, char *argv[])
{
    for (int i = 1; i < argc; ++i) {
        const QByteArray argument(argv[i]);
        if (argument.startsWith("--init-database") || argument == "--help" || argument == "-h")
            return runCommandLine(argc, argv);
    }

    ClinicApplication app(argc, argv);
    QApplication::setApplicationName(programTitle);
    TurkishUi::install(app);
    MessageBoxPrompter prompter;
    app.setPrompter(&prompter);

    SingleInstance instance;
    if (!instance.acquire()) {
        prompter.warn(QStringLiteral("HATA ! Program kullanımda... "), programTitle);
        return 1;
    }

    // A new installation gets an empty clinic database in the clinic folder.
    auto database = std::make_unique<Database>();
    try {
        database->open(ClinicPaths::clinicFolder());
    } catch (const DatabaseError &error) {
        prompter.warn(QStringLiteral("Program başlatılamadı.\n%1").arg(error.message()),
                      programTitle);
        return 1;
    }

    QtChoosers choosers;
    DesktopShell shell;
    SystemClock clock;
    ThreadedWork background;
    ClinicContext ctx(std::move(database), std::make_unique<UserSettings>(),
                      ClinicContext::Desktop{prompter, choosers, shell, clock, background});
    Log::writeTo(ClinicPaths::clinicFolder(), ctx.workstationId);
    qCInfo(lcApp).noquote() << "started on" << ctx.db().filePath();
    IntegrityCheck::startInBackground(ctx);
    TMdiForm loginWindow(ctx);
    loginWindow.show();
    const int result = app.exec();
    qCInfo(lcApp) << "ended";
    return result;
}
