#pragma once

#include <QString>

class Database;

// Messages between the clinic's two chat workstations (CHAT).
class ChatRepository
{
public:
    explicit ChatRepository(Database &db)
        : m_db(db)
    {
    }

    // Messages sent to that workstation that it has not read yet.
    int unreadCount(const QString &recipientId) const;

private:
    Database &m_db;
};
