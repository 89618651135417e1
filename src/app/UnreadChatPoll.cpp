#include "UnreadChatPoll.h"

#include "db/ClinicContext.h"
#include "db/ClinicPoller.h"
#include "db/ConnectionGuard.h"

std::optional<UnreadChatPoll::Result> UnreadChatPoll::take(const PollResult &polled)
{
    if (!m_ctx.db().isOpen()) {
        if (polled.slowBeat())
            m_ctx.connection().report(
                QStringLiteral("Veritabanı bağlantısı kesildi. Lütfen bağlantınızı kontrol edin."));
        return std::nullopt;
    }
    if (!polled.unread)
        return std::nullopt;
    Result result;
    result.unread = *polled.unread;
    result.newMessage = result.unread > m_previous;
    m_previous = result.unread;
    return result;
}
