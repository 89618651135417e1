#include "SmsLogRepository.h"

#include "core/DateText.h"
#include "db/Database.h"

namespace {

// The length of the log's text columns.
constexpr int TextLimit = 255;

} // namespace

void SmsLogRepository::add(const SmsLogEntry &entry)
{
    m_db.insert(QStringLiteral("SMS_GECMISI"),
                {{QStringLiteral("ZAMAN"), DateText::toSqlStamp(entry.moment)},
                 {QStringLiteral("TUR"), entry.kind.left(TextLimit)},
                 {QStringLiteral("TELEFON"), entry.phone.left(TextLimit)},
                 {QStringLiteral("MESAJ"), entry.message.left(TextLimit)},
                 {QStringLiteral("SONUC"), entry.outcome.left(TextLimit)},
                 {QStringLiteral("HTTP_DURUM"),
                  entry.httpStatus ? QVariant(*entry.httpStatus) : QVariant()}});
}

SqlStatement SmsLogRepository::recentQuery() const
{
    // Ordered by the stored moment, not by the shown text of the same name.
    return SqlStatement{QStringLiteral("SELECT %1 AS ZAMAN, TUR, TELEFON, MESAJ, SONUC FROM "
                                       "SMS_GECMISI ORDER BY SMS_GECMISI.ZAMAN DESC, ID DESC")
                            .arg(DateText::sqlStampTextOf(QStringLiteral("SMS_GECMISI.ZAMAN"))),
                        {}};
}
