/*
 * Every inform, warn and ask goes through record, which appends it to one list and then calls
 * onMessage. ask then takes its answer from the front of the queue.
 */
#include "ScriptedPrompter.h"

void ScriptedPrompter::inform(const QString &text, const QString &title)
{
    record({Kind::Inform, title, text});
}

void ScriptedPrompter::warn(const QString &text, const QString &title)
{
    record({Kind::Warn, title, text});
}

bool ScriptedPrompter::ask(const QString &text, const QString &title)
{
    record({Kind::Ask, title, text});
    // With nothing queued, the answer is No and the count goes up, so a test can check that
    // unansweredQuestions() is zero.
    if (m_answers.isEmpty()) {
        ++m_unanswered;
        return false;
    }
    return m_answers.takeFirst();
}

void ScriptedPrompter::record(const Message &message)
{
    m_messages.append(message);
    if (onMessage)
        onMessage(message);
}

QStringList ScriptedPrompter::texts() const
{
    QStringList result;
    for (const Message &message : m_messages)
        result << message.text;
    return result;
}

QString ScriptedPrompter::lastText() const
{
    return m_messages.isEmpty() ? QString() : m_messages.last().text;
}

void ScriptedPrompter::clear()
{
    m_messages.clear();
    m_answers.clear();
    m_unanswered = 0;
}
