/*
 * Catches any exception that escapes event delivery in notify and logs it. When a prompter is set,
 * it also shows one warning. It then returns false, as though the event had not been handled.
 */
#include "ClinicApplication.h"

#include "core/Log.h"
#include "core/Prompter.h"
#include "db/DatabaseError.h"

#include <exception>

ClinicApplication::ClinicApplication(int &argc, char **argv)
    : QApplication(argc, argv)
{
}

bool ClinicApplication::notify(QObject *receiver, QEvent *event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (const DatabaseError &error) {
        report(error.message());
    } catch (const std::exception &error) {
        report(QString::fromLocal8Bit(error.what()));
    } catch (...) {
        report(QStringLiteral("bilinmeyen bir hata"));
    }
    return false;
}

void ClinicApplication::report(const QString &reason)
{
    qCCritical(lcUi).noquote() << "error escaped an event handler:" << reason;
    // A second error while the first is on screen is only logged.
    if (!m_prompter || m_reporting)
        return;
    // warn may deliver further events; a second error raised meanwhile finds m_reporting set and
    // is only logged.
    m_reporting = true;
    m_prompter->warn(
        QStringLiteral("Beklenmeyen bir hata oluştu; işlem tamamlanamadı. Program çalışmaya "
                       "devam ediyor.\n%1")
            .arg(reason));
    m_reporting = false;
}
