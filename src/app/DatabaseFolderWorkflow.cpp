/*
 * Decides which database folder the login window starts on, and switches the open connection to a
 * configured folder. choose() reads the current location and the VeritabaniYOLU setting and
 * returns a Choice. When that Choice has connectRemote set, the caller passes its folder to
 * connectRemote(), which reopens the database there and returns the information line's new text.
 */
#include "DatabaseFolderWorkflow.h"

#include "core/ClinicPaths.h"
#include "core/UserSettings.h"
#include "db/ClinicContext.h"
#include "db/ClinicPoller.h"
#include "db/ConnectionGuard.h"

#include <QFileInfo>

DatabaseFolderWorkflow::Choice DatabaseFolderWorkflow::choose(const QString &localFolder) const
{
    Choice choice;
    if (const DatabaseLocation &location = m_ctx.db().location(); location.onServer()) {
        // The database is on a server; the folder only keeps the attached files.
        choice.infoVisible = true;
        choice.infoText = ServerText.arg(location.server->toString());
        choice.folder = location.folder;
        return choice;
    }
    // Reached only when the database is local; an empty setting leaves the information line hidden
    // and keeps localFolder.
    const QString configured = m_ctx.settings().text(SettingKeys::VeritabaniYOLU);
    choice.folder = localFolder;
    if (configured.isEmpty())
        return choice;
    choice.infoVisible = true;
    // The configured folder is used only when its database file exists there; otherwise
    // localFolder stays and the fallback notice is shown.
    if (QFileInfo::exists(ClinicPaths::databaseFile(configured))) {
        choice.infoText = ConnectingText;
        choice.folder = configured;
        choice.connectRemote = true;
    } else {
        choice.infoText = FallbackText;
    }
    return choice;
}

QString DatabaseFolderWorkflow::connectRemote(const QString &folder)
{
    ConnectionGuard &guard = m_ctx.connection();
    // The program closes the connection itself here: no disconnect warning.
    if (m_ctx.db().isOpen())
        guard.setWarningArmed(false);
    try {
        m_ctx.db().open(folder, false);
    } catch (const DatabaseError &error) {
        return QStringLiteral("Uzak Bağlantı sırasında hata: ") + error.message();
    }
    guard.setWarningArmed(true);
    // Polling is restarted only if the poller was already running before the switch.
    if (m_ctx.poller().isRunning())
        m_ctx.startPolling();
    return QStringLiteral("Uzak Bağlantı başarıyla sağlandı.");
}
