/*
 * Keeps the one Database connection usable for the screens. Checks come from the watchdog and the
 * polyclinic screen. A connection found unreachable is closed, the user is asked through Prompter
 * whether to end the program, and reopen() tries to connect again. m_reachable holds the
 * background poll's last finding. m_busy is raised by BusyScope while a message box is open, so
 * checks and reports that arrive inside it are skipped. m_ended, once the user chooses to end,
 * makes every later check give up.
 */
#include "ConnectionGuard.h"

#include "core/ClinicPaths.h"
#include "core/Prompter.h"
#include "db/Database.h"

#include <QCoreApplication>
#include <QFileInfo>

// Saves and restores the previous busy flag rather than clearing it, so nested scopes keep it
// raised until the outermost ends. For example, checkAndRetry sets true, isUsable's scope saves
// true and restores true.
class ConnectionGuard::BusyScope
{
public:
    explicit BusyScope(ConnectionGuard &guard)
        : m_guard(guard)
        , m_was(guard.m_busy)
    {
        guard.m_busy = true;
    }
    ~BusyScope() { m_guard.m_busy = m_was; }
    BusyScope(const BusyScope &) = delete;
    BusyScope &operator=(const BusyScope &) = delete;

private:
    ConnectionGuard &m_guard;
    bool m_was;
};

ConnectionGuard::ConnectionGuard(Database &db, Prompter &prompter, QObject *parent)
    : QObject(parent)
    , m_db(db)
    , m_prompter(prompter)
    , m_endProgram([] { QCoreApplication::exit(0); })
{
}

void ConnectionGuard::setEndProgram(std::function<void()> endProgram)
{
    m_endProgram = std::move(endProgram);
}

void ConnectionGuard::endProgram()
{
    // Set before the callback runs, so checks reached while the program is ending return at once.
    m_ended = true;
    m_endProgram();
}

bool ConnectionGuard::reopen(const QString &successText, const QString &failurePrefix)
{
    try {
        m_db.reopen();
    } catch (const DatabaseError &error) {
        m_prompter.warn(failurePrefix + error.message());
        return false;
    }
    // A fresh connection is counted reachable until the next poll says otherwise, so isUsable does
    // not close it again on the poll's stale finding.
    m_reachable = true;
    emit reconnected();
    m_prompter.inform(successText);
    return true;
}

bool ConnectionGuard::isUsable()
{
    if (m_ended || !m_db.isOpen())
        return false;
    if (m_reachable)
        return true;
    // The lost connection is closed even when the warning is off; in that case the call returns
    // false without any message.
    m_db.close();
    if (!m_warningArmed)
        return false;
    // Raised before the first box opens, so watchdog ticks and reports handled inside the box are
    // skipped.
    BusyScope busy(*this);
    m_prompter.warn(QStringLiteral("Bağlantı koptu. Lütfen bağlantınızı kontrol edin."));
    // Yes means the user is sure to close; No keeps the work open and tries to reconnect.
    if (m_prompter.ask(QStringLiteral(
            "Devam eden işleminiz Mevcut, Kapatmak İstediğinizden Emin misiniz ?"))) {
        endProgram();
        return false;
    }
    return reopen(QStringLiteral("Bağlantı başarıyla yeniden kuruldu."),
                  QStringLiteral("Bağlantı yeniden kurulamadı: "));
}

void ConnectionGuard::watchdogTick(bool reachable)
{
    // Stored even when busy or ended, so the next check uses the newest finding.
    m_reachable = reachable;
    if (m_busy || m_ended)
        return;
    // An open connection goes through isUsable, which returns at once when it is reachable. Only a
    // closed connection is reopened here.
    if (m_db.isOpen()) {
        isUsable();
        return;
    }
    BusyScope busy(*this);
    reopen(QStringLiteral("Bağlantı yeniden sağlandı."),
           QStringLiteral("Bağlantı yeniden sağlanamadı: "));
}

bool ConnectionGuard::checkBeforeAction()
{
    if (m_ended)
        return false;
    BusyScope busy(*this);
    // For a folder database, a missing file only warns. The check still goes on, and a reopen then
    // fails with its own message.
    if (!m_db.location().onServer() && !QFileInfo::exists(ClinicPaths::databaseFile(m_db.folder())))
        m_prompter.warn(QStringLiteral("Veritabanı bağlantısı Olmadığını görüyoruz. \n"
                                       "Lütfen bağlantınızı kontrol edin...\n"
                                       "(Veritabanı dosyasına erişilemiyor.)"));
    if (m_db.isOpen())
        return true;
    return reopen(QStringLiteral("Bağlantı başarıyla yeniden kuruldu."),
                  QStringLiteral("Veritabanı bağlantısı kurulurken bir hata oluştu: "));
}

bool ConnectionGuard::checkAndRetry()
{
    BusyScope busy(*this);
    // Each round first tests the connection. isUsable may itself end the program, hence the
    // m_ended test. A failed reopen asks again: Yes repeats the loop, No ends the program.
    for (;;) {
        if (isUsable())
            return true;
        if (m_ended)
            return false;
        m_prompter.warn(
            QStringLiteral("Uzak Veritabanı bağlantısı koptu. Lütfen bağlantınızı kontrol edin."));
        if (reopen(QStringLiteral("Bağlantı başarıyla yeniden kuruldu."),
                   QStringLiteral("Bağlantı yeniden kurulamadı: ")))
            return true;
        if (!m_prompter.ask(QStringLiteral("Bağlantı kopuk. Yeniden denemek ister misiniz?"),
                            QStringLiteral("Bağlantı Hatası"))) {
            endProgram();
            return false;
        }
    }
}

void ConnectionGuard::report(const QString &text)
{
    // Skipped while a guard message is open or after the end, so at most one box shows.
    if (m_busy || m_ended)
        return;
    BusyScope busy(*this);
    m_prompter.warn(text);
}
