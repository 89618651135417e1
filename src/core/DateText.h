#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QTime>
#include <QVariant>

// Dates as the clinic reads and writes them. People see and type "dd.MM.yyyy"; the database
// keeps ISO texts so that they sort and compare as dates.
namespace DateText {

// "dd.MM.yyyy"; empty for an invalid date.
QString toText(const QDate &date);
// Reads "dd.MM.yyyy" (also "d.M.yyyy"); invalid when the text is not such a date.
QDate fromText(const QString &text);

// Stored forms: date "yyyy-MM-dd", time "HH:mm:ss", moment "yyyy-MM-ddTHH:mm:ss".
// An invalid value is stored as NULL.
QVariant toSqlDate(const QDate &date);
QVariant toSqlTime(const QTime &time);
QVariant toSqlStamp(const QDateTime &stamp);
QDate fromSqlDate(const QVariant &value);
QTime fromSqlTime(const QVariant &value);
QDateTime fromSqlStamp(const QVariant &value);

// SQL expression turning a stored date column into its "dd.MM.yyyy" text, for searches.
QString sqlDateTextOf(const QString &quotedColumn);
// SQL expression turning a column that keeps a date as "dd.MM.yyyy" text into the stored
// date form, so that ranges over it compare dates ("05.01.2027" comes after "20.12.2026").
QString sqlDateOfText(const QString &quotedColumn);
// SQL expression turning a stored moment column into its "dd.MM.yyyy HH:mm" text, for lists.
QString sqlStampTextOf(const QString &quotedColumn);

} // namespace DateText
