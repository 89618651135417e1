#pragma once

#include "core/Prompter.h"

#include <QList>
#include <QStringList>

#include <functional>

// Records every message a workflow shows and answers its questions from a queue.
// A question with no answer queued is answered No and counted as unexpected.
class ScriptedPrompter final : public Prompter
{
public:
    enum class Kind
    {
        Inform,
        Warn,
        Ask
    };
    struct Message
    {
        Kind kind;
        QString title;
        QString text;
    };

    void inform(const QString &text, const QString &title = DefaultTitle) override;
    void warn(const QString &text, const QString &title = DefaultTitle) override;
    bool ask(const QString &text, const QString &title = DefaultTitle) override;

    // Queues the answers of the next questions, in order.
    void answer(std::initializer_list<bool> answers) { m_answers.append(answers); }

    const QList<Message> &messages() const { return m_messages; }
    QStringList texts() const;
    QString lastText() const;
    int unansweredQuestions() const { return m_unanswered; }
    int pendingAnswers() const { return int(m_answers.size()); }
    void clear();

    // Called after each message is recorded (before a question is answered), so a test can
    // act while the box would be open.
    std::function<void(const Message &)> onMessage;

private:
    void record(const Message &message);

    QList<Message> m_messages;
    QList<bool> m_answers;
    int m_unanswered = 0;
};
