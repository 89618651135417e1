#include "UnreadChatPoll.h"

#include "db/ChatRepository.h"
#include "db/ClinicContext.h"
#include "db/ConnectionGuard.h"

std::optional<UnreadChatPoll::Result> UnreadChatPoll::poll()
{
    if (!m_ctx.db().isOpen()) {
        m_ctx.connection().report(
            QStringLiteral("Veritabanı bağlantısı kesildi. Lütfen bağlantınızı kontrol edin."));
        return std::nullopt;
    }
    Result result;
    try {
        result.unread = ChatRepository(m_ctx.db()).unreadCount(m_ctx.chatOwnId);
    } catch (const DatabaseError &) {
        return std::nullopt;
    }
    result.newMessage = result.unread > m_previous;
    m_previous = result.unread;
    return result;
}
