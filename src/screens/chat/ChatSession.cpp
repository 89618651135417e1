/*
 * Keeps one workstation's side of the chat between two workstations, and builds a fresh
 * ChatRepository on the context's database in each call. fetchNew moves m_lastId past each message
 * it hands over, so each call returns only what came after the previous one. It also records this
 * side's unread messages in m_unreadOwn, which newlyRead later checks against the database and
 * removes once the other side has read them. Which side wrote a message is judged only by
 * comparing its sender with chatOwnId, and idProblem reports when that comparison cannot keep the
 * sides apart.
 */
#include "ChatSession.h"

#include "core/ChatTime.h"
#include "core/Clock.h"
#include "db/ClinicContext.h"

namespace {

const QString WhereToSet = QStringLiteral("Kimlikleri AYARLAR ekranının \"Mesajlaşma\" bölümünden "
                                          "her bilgisayarda farklı olacak şekilde ayarlayınız.");

} // namespace

ChatSession::ChatSession(ClinicContext &context)
    : m_context(context)
{
}

bool ChatSession::open()
{
    // Only unread messages addressed to chatOwnId count. fetchNew marks such messages read, so
    // this answer is useful only before the first fetch.
    return ChatRepository(m_context.db()).unreadCount(m_context.chatOwnId) > 0;
}

QList<ChatMessage> ChatSession::fetchNew()
{
    ChatRepository chat(m_context.db());
    const QList<ChatMessage> messages =
        chat.after(m_lastId, ChatTime::retentionStart(m_context.clock().today()));
    QList<qint64> toMark;
    for (const ChatMessage &message : messages)
        if (!isOwn(message) && !message.Okundu && message.ALICI_ID == m_context.chatOwnId)
            toMark << message.ID;
    if (!toMark.isEmpty())
        chat.markRead(toMark);
    // Only now are they handed over: a failure above leaves them to the next fetch.
    for (const ChatMessage &message : messages) {
        m_lastId = message.ID;
        if (isOwn(message) && !message.Okundu)
            m_unreadOwn.insert(message.ID);
    }
    return messages;
}

void ChatSession::send(const QString &text)
{
    ChatRepository(m_context.db())
        .send(m_context.chatOwnId, m_context.chatOtherId, text, m_context.clock().now(),
              m_context.workstationId);
}

QList<qint64> ChatSession::newlyRead()
{
    const QList<qint64> read = ChatRepository(m_context.db()).readAmong(m_unreadOwn.values());
    for (qint64 id : read)
        m_unreadOwn.remove(id);
    return read;
}

bool ChatSession::isOwn(const ChatMessage &message) const
{
    return message.GONDEREN_ID == m_context.chatOwnId;
}

QString ChatSession::idProblem() const
{
    const QString own = m_context.chatOwnId;
    if (own == m_context.chatOtherId)
        return QStringLiteral("Bu bilgisayarın mesajlaşma kimliği (%1) karşı bilgisayarın "
                              "kimliğiyle aynı; mesajlar iki taraf olarak ayrılamaz. ")
                   .arg(own) +
               WhereToSet;
    if (ChatRepository(m_context.db()).idSharedWithAnotherStation(own, m_context.workstationId))
        return QStringLiteral("Başka bir bilgisayar da \"%1\" mesajlaşma kimliğini kullanıyor; "
                              "onun mesajları sizinkiler gibi görünür. ")
                   .arg(own) +
               WhereToSet;
    return QString();
}
