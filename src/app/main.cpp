#include "core/ClinicPaths.h"
#include "db/Database.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QLabel>
#include <QMainWindow>
#include <QMessageBox>

#include <cstdio>

namespace {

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

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("KORVELA ZIZOZU"));

    QCommandLineParser parser;
    parser.addHelpOption();
    const QCommandLineOption initOption(
        QStringLiteral("init-database"),
        QStringLiteral("Boş bir klinik veritabanını KLASÖR içinde oluşturur ve çıkar."),
        QStringLiteral("KLASÖR"));
    parser.addOption(initOption);
    parser.process(app);
    if (parser.isSet(initOption))
        return initDatabase(parser.value(initOption));

    Database database;
    try {
        database.open(ClinicPaths::clinicFolder());
    } catch (const DatabaseError &error) {
        QMessageBox::critical(nullptr, QStringLiteral("KORVELA ZIZOZU"),
                              QStringLiteral("Program başlatılamadı.\n%1").arg(error.message()));
        return 1;
    }

    QMainWindow window;
    window.setWindowTitle(QStringLiteral("KORVELA ZIZOZU"));
    window.setCentralWidget(new QLabel(database.filePath()));
    window.resize(800, 600);
    window.show();
    return app.exec();
}
