#pragma once

#include <QDateTime>
#include <QList>
#include <QString>

class Database;

// One chat message between the clinic's two workstations.
struct ChatMessage
{
    qint64 ID = 0;
    QString GONDEREN_ID;
    QString ALICI_ID;
    QDateTime TARIH;
    bool Okundu = false;
    QString MESAJ;
};

// The clinic chat's messages (table CHAT). Every read goes by an index: the poll touches only the
// rows it has not seen.
class ChatRepository
{
public:
    // The longest message the table holds.
    static constexpr int MessageLimit = 255;

    explicit ChatRepository(Database &db)
        : m_db(db)
    {
    }

    // How many messages to this workstation are still unread. Throws DatabaseError.
    int unreadCount(const QString &recipientId) const;

    // Stores a message, unread, sent now from this workstation (senderId, and station the
    // workstation's own key); returns its ID. The ID is taken under the clinic's write lock,
    // so IDs become visible in the order they are given and after() misses none. Throws
    // DatabaseError.
    qint64 send(const QString &senderId, const QString &recipientId, const QString &text,
                const QDateTime &now, const QString &station);
    // The messages stored after the one with lastId and sent from since on, in the order they
    // were stored.
    QList<ChatMessage> after(qint64 lastId, const QDateTime &since) const;
    // Marks the messages with these IDs read.
    void markRead(const QList<qint64> &ids);
    // Which of ids the other side has read.
    QList<qint64> readAmong(const QList<qint64> &ids) const;
    // Deletes at most limit of the messages sent before start, oldest first, in one short
    // statement; returns how many went.
    int removeOlderThan(const QDateTime &start, int limit);
    // Another workstation sends under senderId too: a station other than station whose latest
    // message went out from senderId.
    bool idSharedWithAnotherStation(const QString &senderId, const QString &station) const;

private:
    // "ID IN (?, ...)" for ids, their values appended to params.
    static QString idsIn(const QList<qint64> &ids, QVariantList &params);

    Database &m_db;
};
