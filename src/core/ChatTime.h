#pragma once

#include <QDateTime>
#include <QString>

// When a chat message was sent, as its bubble says it: "Şimdi" within the first minute, "5
// dakika önce" within the hour, else its date and time "dd.MM.yyyy HH:mm". A moment ahead of
// now (another workstation's clock runs fast) counts as now.
namespace ChatTime {

QString sentText(const QDateTime &sent, const QDateTime &now);

// The oldest moment a message may have and stay: one calendar month before today, at midnight.
QDateTime retentionStart(const QDate &today);

} // namespace ChatTime
