/*
 * Holds the main menu's chat-id setup and its exit-with-backup flow. establishChatIds() reads or
 * seeds the two chat ids in the user settings and copies them into the context. exitWithBackup()
 * asks for confirmation and a target file, then copies the database through the background runner.
 * The runner takes its progress value and message from the lambdas while the copy runs.
 */
#include "MainMenuWorkflow.h"

#include "core/BackgroundWork.h"
#include "core/Choosers.h"
#include "core/Log.h"
#include "core/Prompter.h"
#include "core/UserSettings.h"
#include "db/ClinicContext.h"

#include <QFileInfo>

#include <atomic>
#include <memory>

void MainMenuWorkflow::establishChatIds()
{
    UserSettings &settings = m_ctx.settings();
    const QString own = settings.text(SettingKeys::CHATBENIMID);
    const QString other = settings.text(SettingKeys::CHATDIGERID);
    // Only CHATDIGERID decides a first start; when it is empty, any existing CHATBENIMID is
    // overwritten too.
    if (!other.isEmpty()) {
        m_ctx.chatOwnId = own;
        m_ctx.chatOtherId = other;
        return;
    }
    settings.setValue(SettingKeys::CHATBENIMID, QStringLiteral("1"));
    settings.setValue(SettingKeys::CHATDIGERID, QStringLiteral("2"));
    m_ctx.chatOwnId = QStringLiteral("1");
    m_ctx.chatOtherId = QStringLiteral("2");
}

bool MainMenuWorkflow::exitWithBackup()
{
    if (!m_ctx.prompter().ask(QStringLiteral("Programı Kapatmak İstediğinizden Emin misiniz ?")))
        return false;
    const QString chosen =
        m_ctx.choosers().saveFile(QStringLiteral("KORVELA ZIZOZU VERITABANI YEDEKLEME"),
                                  QStringLiteral("veritabani(YEDEK)"), QString());
    // Cancelling the file dialog still ends the program, without a backup.
    if (chosen.isEmpty())
        return true;
    const QString target = chosen + m_ctx.db().backupSuffix();
    const DatabaseLocation location = m_ctx.db().location();
    // The callback given to backupTo sets this flag; the progress and text lambdas read it from
    // the window's side.
    auto checking = std::make_shared<std::atomic_bool>(false);
    try {
        // At least 1, so the progress division never divides by zero.
        const qint64 sourceBytes = qMax<qint64>(1, m_ctx.db().storedBytes());
        // A large clinic takes seconds to copy and check: the window keeps answering meanwhile.
        m_ctx.background().run(
            {QStringLiteral("Veritabanı yedekleniyor, lütfen bekleyiniz..."),
             [location, target, checking] {
                 Database source;
                 source.open(location, false);
                 source.backupTo(target, [checking] { checking->store(true); });
             },
             [sourceBytes, target, checking] {
                 // The copy is most of the way; its check the rest.
                 if (checking->load())
                     return 90;
                 // Up to 80 follows the work file's size against the source; e.g. 50 MB written of
                 // 200 MB gives 80*50/200 = 20.
                 return int(qMin<qint64>(
                     80, 80 * QFileInfo(Database::backupWorkFile(target)).size() / sourceBytes));
             },
             [checking] {
                 return checking->load()
                            ? QStringLiteral("Yedek denetleniyor, lütfen bekleyiniz...")
                            : QStringLiteral("Veritabanı yedekleniyor, lütfen bekleyiniz...");
             }});
    } catch (const DatabaseError &error) {
        qCWarning(lcApp).noquote() << "backup failed:" << error.message();
        m_ctx.prompter().warn(
            QStringLiteral("HATA! Yedekleme yapılırken sorun oluştu. İşlem Başarısız.\n") +
            error.message());
        // A failed backup is reported, and the program still ends.
        return true;
    }
    m_ctx.prompter().inform(QStringLiteral("VeriTabanı Başarıyla yedeklendi."));
    return true;
}
