#include "core/ClinicPaths.h"
#include "core/Prompter.h"
#include "core/UserSettings.h"
#include "db/Database.h"
#include "tools/protokol/ProtocolToolWindow.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

namespace {

// The tool's questions and messages, in the clinic program's "KORVELA" boxes.
class MessageBoxes final : public Prompter
{
public:
    void inform(const QString &text, const QString &title) override
    {
        QMessageBox::information(QApplication::activeWindow(), title, text);
    }
    void warn(const QString &text, const QString &title) override
    {
        QMessageBox::warning(QApplication::activeWindow(), title, text);
    }
    bool ask(const QString &text, const QString &title) override
    {
        QMessageBox box(QMessageBox::Question, title, text, QMessageBox::Yes | QMessageBox::No,
                        QApplication::activeWindow());
        box.button(QMessageBox::Yes)->setText(QStringLiteral("Evet"));
        box.button(QMessageBox::No)->setText(QStringLiteral("Hayır"));
        return box.exec() == QMessageBox::Yes;
    }
};

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("PROTOKOLDEGIS"));
    QApplication::setApplicationDisplayName(QStringLiteral("KORVELA ZIZOZU PROTOKOL ÖZEL"));

    // The clinic folder this user's clinic program works in: the database folder on another
    // computer when one is set, else the local one.
    const QString remote = UserSettings().text(SettingKeys::VeritabaniYOLU);
    Database database;
    try {
        database.open(remote.isEmpty() ? ClinicPaths::clinicFolder() : remote, false);
    } catch (const DatabaseError &error) {
        QMessageBox::critical(nullptr, QStringLiteral("PROTOKOLDEGIS"), error.message());
        return 1;
    }

    MessageBoxes prompter;
    ProtocolToolWindow window(database, prompter);
    window.show();
    return app.exec();
}
