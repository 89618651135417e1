#include "app/IntegrityCheck.h"
#include "app/SingleInstance.h"
#include "app/TMdiForm.h"
#include "core/ClinicPaths.h"
#include "core/Clock.h"
#include "core/DatabasePassword.h"
#include "core/Log.h"
#include "core/UserSettings.h"
#include "core/Version.h"
#include "db/ClinicContext.h"
#include "db/ClinicCopy.h"
#include "db/Database.h"
#include "screens/appointments/SmsSender.h"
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

// korvelaklinik --copy-to-server ADDRESS: moves the clinic database of the clinic folder into
// the empty database at ADDRESS and prints what each table holds on both sides.
int copyToServer(const QString &folder, const QString &addressText)
{
    QString problem;
    const std::optional<ServerAddress> address = ServerAddress::parse(addressText, &problem);
    if (!address) {
        std::fprintf(stderr, "%s\n", qPrintable(problem));
        return 2;
    }
    try {
        Database source;
        source.open(folder, false);
        std::printf(
            "%s\n",
            qPrintable(
                QStringLiteral("%1 -> %2").arg(source.location().describe(), address->toString())));
        QList<ClinicCopy::TableSum> sums;
        Database target;
        target.createOnServer(
            *address, DatabasePassword::forServer(UserSettings()), [&](Database &empty) {
                sums = ClinicCopy::copy(source, empty, [](const QString &table) {
                    std::printf("%s\n",
                                qPrintable(QStringLiteral("  kopyalanıyor: %1").arg(table)));
                    std::fflush(stdout);
                });
            });
        qint64 rows = 0;
        for (const ClinicCopy::TableSum &table : sums) {
            std::printf("%-32s %10lld  %s\n", qPrintable(table.table), table.rows,
                        table.checksum.constData());
            rows += table.rows;
        }
        std::printf("%s\n",
                    qPrintable(QStringLiteral("Klinik sunucuya taşındı: %1 tablo, %2 satır; her "
                                              "tablonun satır sayısı ve sağlama toplamı aynı.")
                                   .arg(sums.size())
                                   .arg(rows)));
    } catch (const DatabaseError &error) {
        std::fprintf(stderr, "%s\n", qPrintable(error.message()));
        return 1;
    }
    return 0;
}

// The command line: --help; --version; --init-database, which prepares a clinic folder on a machine
// without a display (a file server reached over SSH); --copy-to-server, which moves a clinic
// onto a database server.
int runCommandLine(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(programTitle);
    QCoreApplication::setApplicationVersion(QString::fromLatin1(ProgramVersion));
    QCommandLineParser parser;
    parser.addHelpOption();
    parser.addVersionOption();
    const QCommandLineOption initOption(
        QStringLiteral("init-database"),
        QStringLiteral("Boş bir klinik veritabanını KLASÖR içinde oluşturur ve çıkar."),
        QStringLiteral("KLASÖR"));
    parser.addOption(initOption);
    parser.addOption(QCommandLineOption(
        QStringLiteral("server"),
        QStringLiteral("Klinik veritabanı olarak ADRES'teki PostgreSQL veritabanını kullanır "
                       "(postgresql://kullanici@sunucu:5432/veritabani). Şifre ayarlardan ya da "
                       "PGPASSWORD'dan okunur."),
        QStringLiteral("ADRES")));
    const QCommandLineOption copyOption(
        QStringLiteral("copy-to-server"),
        QStringLiteral("Klinik klasöründeki veritabanını (KORVELA_HOME) ADRES'teki boş PostgreSQL "
                       "veritabanına taşır: her tablo, her satır; sonra iki tarafı tablo tablo "
                       "sayar ve karşılaştırır. Boş olmayan bir veritabanına yazmaz."),
        QStringLiteral("ADRES"));
    parser.addOption(copyOption);
    parser.process(app);
    if (parser.isSet(copyOption))
        return copyToServer(ClinicPaths::clinicFolder(), parser.value(copyOption));
    return initDatabase(parser.value(initOption));
}

// The address given with --server ADDRESS or --server=ADDRESS; empty when none.
QString serverOption(int argc, char *argv[])
{
    for (int i = 1; i < argc; ++i) {
        const QByteArray argument(argv[i]);
        if (argument == "--server" && i + 1 < argc)
            return QString::fromLocal8Bit(argv[i + 1]);
        if (argument.startsWith("--server="))
            return QString::fromLocal8Bit(argument.mid(9));
    }
    return {};
}

// Opens the database the settings or the command line name. A server that cannot be reached
// (or an address that is none) is said in plain words, and the program goes on with the local
// clinic database, so the clinic's day is never stopped by it. False when even that fails.
bool openClinicDatabase(Database &database, const UserSettings &settings, const QString &serverText,
                        Prompter &prompter)
{
    const QString local = ClinicPaths::clinicFolder();
    QString problem;
    const DatabaseLocation wanted =
        DatabaseLocation::configured(settings, local, serverText, &problem);
    if (wanted.onServer()) {
        try {
            database.open(wanted);
            return true;
        } catch (const DatabaseError &error) {
            problem = error.message();
        }
    }
    if (!problem.isEmpty())
        prompter.warn(QStringLiteral("%1\n\nProgram yerel klinik veritabanıyla (%2) açılıyor. "
                                     "Sunucu ayarı AYARLAR'daki veritabanı bölümünden "
                                     "düzeltilebilir ya da kaldırılabilir.")
                          .arg(problem, ClinicPaths::databaseFile(local)),
                      programTitle);
    try {
        database.open(local);
    } catch (const DatabaseError &error) {
        prompter.warn(QStringLiteral("Program başlatılamadı.\n%1").arg(error.message()),
                      programTitle);
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char *argv[])
{
    for (int i = 1; i < argc; ++i) {
        const QByteArray argument(argv[i]);
        if (argument.startsWith("--init-database") || argument.startsWith("--copy-to-server") ||
            argument == "--help" || argument == "-h" || argument == "--version" || argument == "-v")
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
    auto settings = std::make_unique<UserSettings>();
    auto database = std::make_unique<Database>();
    if (!openClinicDatabase(*database, *settings, serverOption(argc, argv), prompter))
        return 1;

    QtChoosers choosers;
    DesktopShell shell;
    SystemClock clock;
    ThreadedWork background;
    ClinicContext ctx(std::move(database), std::move(settings),
                      ClinicContext::Desktop{prompter, choosers, shell, clock, background});
    Log::writeTo(ClinicPaths::clinicFolder(), ctx.workstationId);
    qCInfo(lcApp).noquote() << "started on" << ctx.db().location().describe();
    IntegrityCheck::startInBackground(ctx, instance.followsUncleanStop());
    TMdiForm loginWindow(ctx);
    loginWindow.show();
    const int result = app.exec();
    // A message on its way to the SMS gateway is concluded and logged before the program goes.
    SmsSender::finishAll(app);
    qCInfo(lcApp) << "ended";
    return result;
}
