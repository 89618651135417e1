#pragma once

#include <QString>

class Database;

// The clinic chat's messages (table CHAT).
class ChatRepository
{
public:
    explicit ChatRepository(Database &db)
        : m_db(db)
    {
    }

    // How many messages to this workstation are still unread. Throws DatabaseError.
    int unreadCount(const QString &recipientId) const;

private:
    Database &m_db;
};
