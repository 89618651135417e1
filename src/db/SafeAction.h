#pragma once

#include "core/Prompter.h"
#include "db/DatabaseError.h"

#include <QString>

#include <exception>
#include <utility>

// Runs a screen's handler that touches the database so that a failure is shown to the user and
// logged instead of leaving the handler: the program stays alive whatever the database does.
namespace SafeAction {

// The message for a failure: the handler's own error prefix ("Bir hata oluştu(P0009): ")
// when it has one, else a plain Turkish sentence with the reason.
QString failureText(const QString &errorCode, const QString &reason);
// Logs the failure and shows failureText().
void report(Prompter &prompter, const QString &errorCode, const QString &reason);

// Runs work; true when it finished, false when it failed (and the failure was reported).
template <typename Work>
bool run(Prompter &prompter, const QString &errorCode, Work &&work)
{
    try {
        std::forward<Work>(work)();
        return true;
    } catch (const DatabaseError &error) {
        report(prompter, errorCode, error.message());
    } catch (const std::exception &error) {
        report(prompter, errorCode, QString::fromLocal8Bit(error.what()));
    }
    return false;
}

template <typename Work>
bool run(Prompter &prompter, Work &&work)
{
    return run(prompter, QString(), std::forward<Work>(work));
}

} // namespace SafeAction
