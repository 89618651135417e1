/*
 * Turns a message's send moment into its bubble text and gives the cutoff for kept messages.
 */
#include "ChatTime.h"

namespace ChatTime {

QString sentText(const QDateTime &sent, const QDateTime &now)
{
    // Negative when sent lies ahead of now, so it counts as "Şimdi"; 300 seconds gives "5 dakika
    // önce".
    const qint64 seconds = sent.secsTo(now);
    if (seconds < 60)
        return QStringLiteral("Şimdi");
    if (seconds < 60 * 60)
        return QStringLiteral("%1 dakika önce").arg(seconds / 60);
    return sent.toString(QStringLiteral("dd.MM.yyyy HH:mm"));
}

QDateTime retentionStart(const QDate &today)
{
    return QDateTime(today.addMonths(-1), QTime(0, 0));
}

} // namespace ChatTime
