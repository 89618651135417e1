/*
 * Checks and applies changes to expense groups through ExpenseRepository, and tells the user of
 * each refusal through the context's prompter. Names are trimmed before they are checked and
 * stored, and an empty result is refused before the database is touched. Each database call runs
 * inside SafeAction::run, and a false result from it ends the method with false and no further
 * message.
 */
#include "ExpenseGroupWorkflow.h"

#include "core/Prompter.h"
#include "db/ClinicContext.h"
#include "db/ExpenseRepository.h"
#include "db/SafeAction.h"

namespace {
const QString EmptyName = QStringLiteral("LÜRFEN GRUP ADI GİR.");
const QString NameTaken = QStringLiteral("BU GRUP ZATEN KAYITLI. ");
} // namespace

bool ExpenseGroupWorkflow::add(const QString &name)
{
    Prompter &prompter = m_context.prompter();
    const QString trimmed = name.trimmed();
    if (trimmed.isEmpty()) {
        prompter.inform(EmptyName);
        return false;
    }
    // addGroup gives no id when the name is already used. That case is told apart from a failed
    // database call, which has already returned false above.
    std::optional<qint64> added;
    if (!SafeAction::run(prompter,
                         [&] { added = ExpenseRepository(m_context.db()).addGroup(trimmed); }))
        return false;
    if (!added) {
        prompter.inform(NameTaken);
        return false;
    }
    prompter.inform(QStringLiteral("MASRAF GRUBU BAŞARIYLA EKLENDİ."));
    return true;
}

bool ExpenseGroupWorkflow::rename(qint64 no, const QString &name)
{
    Prompter &prompter = m_context.prompter();
    const QString trimmed = name.trimmed();
    if (trimmed.isEmpty()) {
        prompter.inform(EmptyName);
        return false;
    }
    bool renamed = false;
    if (!SafeAction::run(prompter, [&] {
            renamed = ExpenseRepository(m_context.db()).renameGroup(no, trimmed);
        }))
        return false;
    // A false result from renameGroup is reported as a name already taken.
    if (!renamed)
        prompter.inform(NameTaken);
    return renamed;
}

bool ExpenseGroupWorkflow::remove(qint64 no)
{
    Prompter &prompter = m_context.prompter();
    if (!prompter.ask(QStringLiteral("SİLMEK İSTEDİĞİNİZDEN EMİN MİSİNİZ?"),
                      QStringLiteral("MASRAF GRUP")))
        return false;
    // The result is true only when the user confirmed and the removal ran to the end.
    return SafeAction::run(prompter, [&] { ExpenseRepository(m_context.db()).removeGroup(no); });
}

SqlStatement ExpenseGroupWorkflow::listing(const QString &namePart) const
{
    return ExpenseRepository(m_context.db()).groupListing(namePart);
}
