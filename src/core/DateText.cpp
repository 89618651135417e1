#include "DateText.h"

namespace DateText {

namespace {
const QString displayFormat = QStringLiteral("dd.MM.yyyy");
const QString sqlDateFormat = QStringLiteral("yyyy-MM-dd");
const QString sqlTimeFormat = QStringLiteral("HH:mm:ss");
const QString sqlStampFormat = QStringLiteral("yyyy-MM-ddTHH:mm:ss");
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
    // A stamp column read as a date keeps its day.
    return QDate::fromString(value.toString().left(10), sqlDateFormat);
}

QTime fromSqlTime(const QVariant &value)
{
    return QTime::fromString(value.toString().left(8), sqlTimeFormat);
}

QDateTime fromSqlStamp(const QVariant &value)
{
    return QDateTime::fromString(value.toString().left(19), sqlStampFormat);
}

QString sqlDateTextOf(const QString &quotedColumn)
{
    return QStringLiteral("strftime('%d.%m.%Y', %1)").arg(quotedColumn);
}

QString sqlDateOfText(const QString &quotedColumn)
{
    return QStringLiteral(
               "(substr(%1, 7, 4) || '-' || substr(%1, 4, 2) || '-' || substr(%1, 1, 2))")
        .arg(quotedColumn);
}

QString sqlStampTextOf(const QString &quotedColumn)
{
    return QStringLiteral("strftime('%d.%m.%Y %H:%M', %1)").arg(quotedColumn);
}

} // namespace DateText
