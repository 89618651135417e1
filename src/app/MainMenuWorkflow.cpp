#include "MainMenuWorkflow.h"

#include "core/FileDialogs.h"
#include "core/Prompter.h"
#include "core/UserSettings.h"
#include "db/ClinicContext.h"

void MainMenuWorkflow::establishChatIds()
{
    UserSettings &settings = m_ctx.settings();
    const QString own = settings.text(SettingKeys::CHATBENIMID);
    const QString other = settings.text(SettingKeys::CHATDIGERID);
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
        m_ctx.fileDialogs().saveFile(QStringLiteral("KORVELA ZIZOZU VERITABANI YEDEKLEME"),
                                     QStringLiteral("veritabani(YEDEK)"), QString());
    if (chosen.isEmpty())
        return true;
    try {
        m_ctx.db().backupTo(chosen + QStringLiteral(".db"));
    } catch (const DatabaseError &) {
        m_ctx.prompter().warn(
            QStringLiteral("HATA! Yedekleme yapılırken sorun oluştu. İşlem Başarısız."));
        return true;
    }
    m_ctx.prompter().inform(QStringLiteral("VeriTabanı Başarıyla yedeklendi."));
    return true;
}
