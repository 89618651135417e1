/*
 * Carries out the basic settings actions against the shared ClinicContext. Each method checks its
 * input, writes or removes a key in the per-user settings, and reports through the context's
 * prompter. The database folder and server actions change where the next start reads data, so
 * after storing they call the end-program callback. Connecting to a server first opens a trial
 * connection in background work and stores nothing if that fails. Theme list entries are offset by
 * one because entry 0 is the plain look. Chat ids are the one setting that takes effect at once,
 * through the context and its poller.
 */
#include "BasicSettingsWorkflow.h"

#include "core/BackgroundWork.h"
#include "core/DatabasePassword.h"
#include "core/Digest.h"
#include "core/Prompter.h"
#include "core/UserSettings.h"
#include "db/ClinicContext.h"
#include "db/ClinicPoller.h"
#include "db/Database.h"
#include "ui/Theme.h"

#include <algorithm>

namespace {
// Shared success message for the two theme actions.
const QString doneText = QStringLiteral("İşleminiz başarıyla gerçekleştirilmiştir.");
} // namespace

BasicSettingsWorkflow::BasicSettingsWorkflow(ClinicContext &ctx, std::function<void()> endProgram)
    : m_ctx(ctx)
    , m_endProgram(std::move(endProgram))
{
}

bool BasicSettingsWorkflow::changeLoginCode(const QString &code, const QString &repeated)
{
    Prompter &prompter = m_ctx.prompter();
    if (code.isEmpty()) {
        prompter.warn(QStringLiteral("Lütfen önce bir değer giriniz."));
        return false;
    }
    // Only the characters 0 to 9 pass, so a code such as "12a4" is refused here; an empty code was
    // already refused above.
    if (!std::all_of(code.begin(), code.end(), [](QChar ch) { return ch >= u'0' && ch <= u'9'; })) {
        prompter.warn(QStringLiteral("Giriş şifresi yalnızca rakamlardan oluşabilir; giriş "
                                     "ekranındaki tuş takımında yalnızca rakamlar vardır."));
        return false;
    }
    if (repeated != code) {
        prompter.warn(QStringLiteral("Yazdığınız iki şifre birbirini tutmuyor. Lütfen yeni "
                                     "şifreyi iki kutuya da aynı yazınız."));
        return false;
    }
    // A "no" answer returns false and leaves the settings untouched.
    if (!prompter.ask(
            QStringLiteral("Program Giriş Şifresini Değiştirmek istediğinize emin misiniz ?")))
        return false;
    // Only the digest of the code is written to the settings, not the typed code.
    m_ctx.settings().setValue(SettingKeys::GirisSifresi, Digest::of(code));
    prompter.inform(QStringLiteral("Başarılı bir şekilde kaydınızı aldık.\r\n Bir sonraki "
                                   "girişinizde bunu hatırlayacağız"));
    return true;
}

QStringList BasicSettingsWorkflow::themeChoices()
{
    // Entry 0 is PlainChoice, so built-in theme i sits at entry i + 1.
    return QStringList(PlainChoice) + Theme::names();
}

int BasicSettingsWorkflow::currentThemeChoice() const
{
    // indexOf gives -1 when the stored name is not among the built-in themes, for example the
    // plain name or an unknown value.
    const int index = int(
        Theme::names().indexOf(Theme::nameForSetting(m_ctx.settings().text(SettingKeys::TEMA))));
    // Example: with names A, B, C and TEMA naming B, indexOf gives 1 and entry 2 is returned; -1
    // maps to entry 0, the plain look.
    return index < 0 ? 0 : index + 1;
}

void BasicSettingsWorkflow::saveTheme(int choice)
{
    const QStringList &names = Theme::names();
    // Entry 0, -1 or any row past the list stores the plain name; with three names, choice 3
    // stores names[2].
    const bool named = choice >= 1 && choice <= names.size();
    m_ctx.settings().setValue(SettingKeys::TEMA, named ? names[choice - 1] : Theme::PlainName);
    m_ctx.prompter().inform(doneText);
}

void BasicSettingsWorkflow::resetTheme()
{
    m_ctx.settings().setValue(SettingKeys::TEMA, Theme::PlainName);
    m_ctx.prompter().inform(doneText);
}

QString BasicSettingsWorkflow::databaseFolder() const
{
    return m_ctx.settings().text(SettingKeys::VeritabaniYOLU);
}

bool BasicSettingsWorkflow::connectDatabaseFolder(const QString &folder)
{
    // A folder of only spaces counts as empty, and the trimmed text is what gets stored.
    if (folder.trimmed().isEmpty()) {
        m_ctx.prompter().warn(QStringLiteral("Veritabanı Yolu Boş Olamaz.."));
        return false;
    }
    m_ctx.settings().setValue(SettingKeys::VeritabaniYOLU, folder.trimmed());
    m_ctx.prompter().inform(QStringLiteral("VERİTABANI BAŞARILI BİR ŞEKİLDE BAĞLANTI."));
    // This runs after the message, so the user sees the confirmation before the program ends.
    m_endProgram();
    return true;
}

void BasicSettingsWorkflow::disconnectDatabaseFolder()
{
    m_ctx.settings().remove(SettingKeys::VeritabaniYOLU);
    m_ctx.prompter().inform(
        QStringLiteral("HARİCİ VERİTABANI BAĞLANTISI BAŞARILI BİR ŞEKİLDE KESİLMİŞTİR."));
    m_endProgram();
}

std::optional<ServerAddress> BasicSettingsWorkflow::databaseServer() const
{
    return ServerAddress::parse(m_ctx.settings().text(SettingKeys::VeritabaniSunucusu));
}

bool BasicSettingsWorkflow::connectDatabaseServer(const ServerAddress &server)
{
    QString problem;
    // The fields go through toString and then parse, so the typed address is checked by the same
    // rules that read the stored setting; on failure parse fills problem with the text to show.
    const std::optional<ServerAddress> address = ServerAddress::parse(server.toString(), &problem);
    if (!address) {
        m_ctx.prompter().warn(problem);
        return false;
    }
    // The password comes from the settings, not from the form.
    const QString password = DatabasePassword::forServer(m_ctx.settings());
    try {
        // Connecting may wait for a server that does not answer: the window stays alive.
        m_ctx.background().run({QStringLiteral("Veritabanı sunucusuna bağlanılıyor, lütfen "
                                               "bekleyiniz..."),
                                [&address, &password] {
                                    // The trial database is local to the task and is discarded
                                    // when it ends. A DatabaseError from openServer reaches the
                                    // catch below, which warns and stores nothing.
                                    Database trial;
                                    trial.openServer(*address, password);
                                },
                                {},
                                {}});
    } catch (const DatabaseError &error) {
        m_ctx.prompter().warn(error.message() +
                              QStringLiteral("\n\nAyar kaydedilmedi; program şimdiki "
                                             "veritabanıyla çalışmaya devam ediyor."));
        return false;
    }
    // The address is stored only after the trial succeeded, in the form that parse produced.
    m_ctx.settings().setValue(SettingKeys::VeritabaniSunucusu, address->toString());
    m_ctx.prompter().inform(
        QStringLiteral("VERİTABANI SUNUCUSUNA BAŞARILI BİR ŞEKİLDE BAĞLANILDI. Program kapanacak; "
                       "bir sonraki açılışta sunucudaki veritabanı kullanılacak."));
    m_endProgram();
    return true;
}

void BasicSettingsWorkflow::disconnectDatabaseServer()
{
    // With the key removed, the next start uses this computer's clinic database, as the message
    // says.
    m_ctx.settings().remove(SettingKeys::VeritabaniSunucusu);
    m_ctx.prompter().inform(QStringLiteral(
        "VERİTABANI SUNUCUSU BAĞLANTISI KESİLDİ. Program kapanacak; bir sonraki açılışta "
        "bu bilgisayardaki klinik veritabanı kullanılacak."));
    m_endProgram();
}

QString BasicSettingsWorkflow::chatOwnId() const
{
    return m_ctx.chatOwnId;
}

QString BasicSettingsWorkflow::chatOtherId() const
{
    return m_ctx.chatOtherId;
}

bool BasicSettingsWorkflow::saveChatIds(const QString &own, const QString &other)
{
    const QString ownId = own.trimmed();
    const QString otherId = other.trimmed();
    // Both ids are compared after trimming, so " 12" and "12" count as the same id and are
    // refused.
    if (ownId.isEmpty() || otherId.isEmpty() || ownId == otherId) {
        m_ctx.prompter().inform(QStringLiteral("Mesajlaşma kimlikleri boş olamaz ve birbirinden "
                                               "farklı olmalıdır."));
        return false;
    }
    m_ctx.settings().setValue(SettingKeys::CHATBENIMID, ownId);
    m_ctx.settings().setValue(SettingKeys::CHATDIGERID, otherId);
    // The live context and the poller are updated as well, so the new ids apply without a restart,
    // unlike the database settings.
    m_ctx.chatOwnId = ownId;
    m_ctx.chatOtherId = otherId;
    m_ctx.poller().setChatId(ownId);
    m_ctx.prompter().inform(QStringLiteral("Mesajlaşma kimlikleri kaydedildi."));
    return true;
}
