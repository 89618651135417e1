/*
 * Builds each CHAT statement as SQL text with ? placeholders and passes it to Database's scalar,
 * insert, exec or records. The queries over ID lists share idsIn(): markRead splits its list into
 * slices inside one transaction, and readAmong sends its whole list in one statement. Dates cross
 * in DateText's SQL stamp form.
 */
#include "ChatRepository.h"

#include "core/DateText.h"
#include "db/Database.h"

#include <QSqlRecord>

int ChatRepository::unreadCount(const QString &recipientId) const
{
    return m_db
        .scalar(QStringLiteral("SELECT COUNT(*) FROM CHAT WHERE ALICI_ID = ? AND Okundu = 0"),
                {recipientId})
        .toInt();
}

qint64 ChatRepository::send(const QString &senderId, const QString &recipientId,
                            const QString &text, const QDateTime &now, const QString &station)
{
    // On the server an ID taken outside the lock may be committed after a higher one that a
    // window has already shown; taken inside it, the lower ID is committed first.
    return m_db.transaction([&] {
        return m_db.insert(QStringLiteral("CHAT"),
                           {{QStringLiteral("GONDEREN_ID"), senderId},
                            {QStringLiteral("ALICI_ID"), recipientId},
                            {QStringLiteral("MESAJ"), text},
                            {QStringLiteral("TARIH"), DateText::toSqlStamp(now)},
                            {QStringLiteral("Okundu"), 0},
                            {QStringLiteral("ISTASYON"), station}});
    });
}

QList<ChatMessage> ChatRepository::after(qint64 lastId, const QDateTime &since) const
{
    QList<ChatMessage> messages;
    // Columns are read by position, so the SELECT order must match the ChatMessage initializer.
    // Okundu becomes true only when it holds 1.
    for (const QSqlRecord &row :
         m_db.records(QStringLiteral("SELECT ID, GONDEREN_ID, ALICI_ID, TARIH, Okundu, MESAJ FROM "
                                     "CHAT WHERE ID > ? AND TARIH >= ? ORDER BY ID"),
                      {lastId, DateText::toSqlStamp(since)}))
        messages.append({row.value(0).toLongLong(), row.value(1).toString(),
                         row.value(2).toString(), DateText::fromSqlStamp(row.value(3)),
                         row.value(4).toInt() == 1, row.value(5).toString()});
    return messages;
}

// For example, ids {7, 9} gives "ID IN (?,?)" and appends 7 and 9 to params. An empty list would
// give "ID IN ()", which neither caller sends.
QString ChatRepository::idsIn(const QList<qint64> &ids, QVariantList &params)
{
    QStringList marks;
    for (qint64 id : ids) {
        marks << QStringLiteral("?");
        params << id;
    }
    return QStringLiteral("ID IN (%1)").arg(marks.join(u','));
}

void ChatRepository::markRead(const QList<qint64> &ids)
{
    // The engines limit a statement's parameters: the IDs go in batches.
    constexpr qsizetype Batch = 500;
    m_db.transaction([&] {
        // With 1200 IDs the slices start at 0, 500 and 1000, giving 500, 500 and 200 placeholders,
        // all committed together. The Okundu = 0 condition leaves rows that are already read
        // untouched.
        for (qsizetype start = 0; start < ids.size(); start += Batch) {
            QVariantList params;
            const QString in = idsIn(ids.mid(start, Batch), params);
            m_db.exec(QStringLiteral("UPDATE CHAT SET Okundu = 1 WHERE %1 AND Okundu = 0").arg(in),
                      params);
        }
    });
}

QList<qint64> ChatRepository::readAmong(const QList<qint64> &ids) const
{
    QList<qint64> read;
    if (ids.isEmpty())
        return read;
    QVariantList params;
    const QString in = idsIn(ids, params);
    for (const QSqlRecord &row : m_db.records(
             QStringLiteral("SELECT ID FROM CHAT WHERE %1 AND Okundu = 1").arg(in), params))
        read << row.value(0).toLongLong();
    return read;
}

int ChatRepository::removeOlderThan(const QDateTime &start, int limit)
{
    // The inner SELECT takes the lowest IDs before start, at most limit of them, and the DELETE
    // removes just those. The affected count tells ChatCleanup whether a full batch went.
    return m_db
        .exec(QStringLiteral("DELETE FROM CHAT WHERE ID IN (SELECT ID FROM CHAT WHERE TARIH < ? "
                             "ORDER BY ID LIMIT ?)"),
              {DateText::toSqlStamp(start), limit})
        .numRowsAffected();
}

bool ChatRepository::idSharedWithAnotherStation(const QString &senderId,
                                                const QString &station) const
{
    // True when a row exists: a message from senderId at a station that is neither empty nor
    // station, with no later message from that station under another sender.
    return m_db
        // A station's latest message tells the id it uses now: one that took another id since
        // is no longer a second sender.
        .scalar(QStringLiteral("SELECT 1 FROM CHAT c WHERE c.GONDEREN_ID = ? AND c.ISTASYON <> '' "
                               "AND c.ISTASYON <> ? AND NOT EXISTS (SELECT 1 FROM CHAT later "
                               "WHERE later.ISTASYON = c.ISTASYON AND later.ID > c.ID AND "
                               "later.GONDEREN_ID <> c.GONDEREN_ID) LIMIT 1"),
                {senderId, station})
        .isValid();
}
