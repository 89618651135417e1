#pragma once

#include "db/ChatRepository.h"

#include <QSet>

class ClinicContext;

// The chat window's conversation, free of widgets: the messages not shown yet, which are marked
// read as they are handed over to be shown (and no others), sending, and the read ticks still
// grey. Database failures are thrown (DatabaseError) for the window to show.
class ChatSession
{
public:
    explicit ChatSession(ClinicContext &context);

    // Whether this workstation has unread messages. Messages older than a month are not shown;
    // ChatCleanup deletes them.
    bool open();
    // The messages not shown yet, in order; the unread ones to this workstation are marked read
    // as they are handed over (the window shows them at once).
    QList<ChatMessage> fetchNew();
    // Stores text as a message to the other workstation.
    void send(const QString &text);
    // The IDs of this workstation's messages the other side has read since the last call.
    QList<qint64> newlyRead();

    bool isOwn(const ChatMessage &message) const;
    // Why the conversation cannot tell the two sides apart; empty when it can.
    QString idProblem() const;

private:
    ClinicContext &m_context;
    qint64 m_lastId = 0;
    QSet<qint64> m_unreadOwn;
};
