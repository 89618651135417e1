#include "core/ClinicPaths.h"
#include "db/Database.h"

#include <QApplication>
#include <QMainWindow>
#include <QMessageBox>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("PROTOKOLDEGIS"));

    Database database;
    try {
        database.open(ClinicPaths::clinicFolder(), false);
    } catch (const DatabaseError &error) {
        QMessageBox::critical(nullptr, QStringLiteral("PROTOKOLDEGIS"), error.message());
        return 1;
    }

    QMainWindow window;
    window.setWindowTitle(QStringLiteral("PROTOKOLDEGIS"));
    window.resize(640, 400);
    window.show();
    return app.exec();
}
