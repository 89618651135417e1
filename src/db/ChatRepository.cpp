#include "ChatRepository.h"

#include "db/Database.h"

int ChatRepository::unreadCount(const QString &recipientId) const
{
    return m_db
        .scalar(QStringLiteral("SELECT COUNT(*) FROM CHAT WHERE ALICI_ID = ? AND Okundu = 0"),
                {recipientId})
        .toInt();
}
