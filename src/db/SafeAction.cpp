/*
 * Turns a failed action's reason into the user's message, and reports a failure by logging it
 * first and then warning through the prompter.
 */
#include "SafeAction.h"

#include "core/ErrorText.h"
#include "core/Log.h"

namespace SafeAction {

QString failureText(const QString &errorCode, const QString &reason)
{
    if (!errorCode.isEmpty())
        return ErrorText::trapped(errorCode, reason);
    return QStringLiteral("İşlem tamamlanamadı: %1").arg(reason);
}

void report(Prompter &prompter, const QString &errorCode, const QString &reason)
{
    // An empty error code is logged as "-".
    qCWarning(lcUi).noquote() << "action" << (errorCode.isEmpty() ? QStringLiteral("-") : errorCode)
                              << "failed:" << reason;
    prompter.warn(failureText(errorCode, reason));
}

} // namespace SafeAction
