#include "DateText.h"

namespace DateText {

namespace {
const QString displayFormat = QStringLiteral("dd.MM.yyyy");
const QString sqlDateFormat = QStringLiteral("yyyy-MM-dd");
const QString sqlTimeFormat = QStringLiteral("HH:mm:ss");
const QString sqlStampFormat = QStringLiteral("yyyy-MM-ddTHH:mm:ss");

// The number written in the digits text[from, from + length); -1 when one is no digit.
int digitsAt(QStringView text, int from, int length)
{
    int number = 0;
    for (int i = from; i < from + length; ++i) {
        const char16_t c = text[i].unicode();
        if (c < u'0' || c > u'9')
            return -1;
        number = number * 10 + (c - u'0');
    }
    return number;
}
} // namespace

QString toText(const QDate &date)
{
    return date.isValid() ? date.toString(displayFormat) : QString();
}

QDate fromText(const QString &text)
{
    const QString trimmed = text.trimmed();
    QDate date = QDate::fromString(trimmed, displayFormat);
    if (!date.isValid())
        date = QDate::fromString(trimmed, QStringLiteral("d.M.yyyy"));
    return date;
}

QVariant toSqlDate(const QDate &date)
{
    return date.isValid() ? QVariant(date.toString(sqlDateFormat)) : QVariant();
}

QVariant toSqlTime(const QTime &time)
{
    return time.isValid() ? QVariant(time.toString(sqlTimeFormat)) : QVariant();
}

QVariant toSqlStamp(const QDateTime &stamp)
{
    return stamp.isValid() ? QVariant(stamp.toString(sqlStampFormat)) : QVariant();
}

QDate fromSqlDate(const QVariant &value)
{
    // A stamp column read as a date keeps its day. Read at fixed places, as a stamp is.
    const QString text = value.toString();
    const int year =
        text.size() < 10 || text[4] != u'-' || text[7] != u'-' ? -1 : digitsAt(text, 0, 4);
    if (year < 0) // QDate takes a negative year for one before Christ
        return {};
    return QDate(year, digitsAt(text, 5, 2), digitsAt(text, 8, 2));
}

QTime fromSqlTime(const QVariant &value)
{
    return QTime::fromString(value.toString().left(8), sqlTimeFormat);
}

QDateTime fromSqlStamp(const QVariant &value)
{
    // Read at fixed places rather than by the general date parser: a list reads a stamp in
    // each of its hundred thousand rows.
    const QString text = value.toString();
    if (text.size() < 19 || text[10] != u'T' || text[13] != u':' || text[16] != u':')
        return {};
    const QDate date = fromSqlDate(text);
    const int hour = digitsAt(text, 11, 2);
    const int minute = digitsAt(text, 14, 2);
    const int second = digitsAt(text, 17, 2);
    if (!date.isValid() || !QTime::isValid(hour, minute, second))
        return {};
    return QDateTime(date, QTime(hour, minute, second));
}

QString sqlDateTextOf(const QString &quotedColumn)
{
    // Read at the stored text's fixed places, as both database engines do alike; a value too
    // short to be a date gives no text.
    return QStringLiteral("(CASE WHEN length(%1) >= 10 THEN substr(%1, 9, 2) || '.' || "
                          "substr(%1, 6, 2) || '.' || substr(%1, 1, 4) END)")
        .arg(quotedColumn);
}

QString sqlDateOfText(const QString &quotedColumn)
{
    return QStringLiteral(
               "(substr(%1, 7, 4) || '-' || substr(%1, 4, 2) || '-' || substr(%1, 1, 2))")
        .arg(quotedColumn);
}

QString sqlStampTextOf(const QString &quotedColumn)
{
    return QStringLiteral("(CASE WHEN length(%2) >= 16 THEN %1 || ' ' || substr(%2, 12, 5) END)")
        .arg(sqlDateTextOf(quotedColumn), quotedColumn);
}

} // namespace DateText
