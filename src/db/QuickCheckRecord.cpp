#include "QuickCheckRecord.h"

#include "core/DateText.h"
#include "db/Database.h"
#include "db/SettingsRow.h"

#include <QSqlRecord>

namespace {

// Spare columns of the settings row: the check's time, and what it found.
const QString CheckedAt = QStringLiteral("YEDEK1");
const QString Found = QStringLiteral("YEDEK2");
// What a sound file's check leaves in Found.
const QString Sound = QStringLiteral("ok");
constexpr int FoundLimit = 255;

} // namespace

bool QuickCheckRecord::passedOn(const QDate &day) const
{
    const QList<QSqlRecord> rows =
        m_db.records(QStringLiteral("SELECT YEDEK1, YEDEK2 FROM Ayarlar WHERE AYAR_NO = 1"));
    if (rows.isEmpty())
        return false;
    return DateText::fromSqlStamp(rows.first().value(0)).date() == day &&
           rows.first().value(1).toString() == Sound;
}

void QuickCheckRecord::store(const QDateTime &at, const QString &problems)
{
    SettingsRow::write(m_db, QStringLiteral("Ayarlar"), QStringLiteral("AYAR_NO"),
                       {{CheckedAt, DateText::toSqlStamp(at)},
                        {Found, problems.isEmpty() ? Sound : problems.left(FoundLimit)}});
}
