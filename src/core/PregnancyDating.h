#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>

#include <optional>

// Dating a pregnancy from the last menstrual period (S.A.T): its age in weeks and days and
// the due date, 280 days after the S.A.T.
namespace PregnancyDating {

struct Dating
{
    qint64 weeks = 0;
    qint64 days = 0;
    QDate dueDate;

    // "14 Haftalık 2 Günlük "
    QString weekText() const;
};

// The longest span that is still dated: 42 weeks.
inline constexpr qint64 LongestDays = 294;
inline constexpr qint64 DaysToDueDate = 280;

// Whole days between the S.A.T's midnight and now, without sign: a date in the future is
// dated by its distance too. Nothing beyond 294 days.
std::optional<Dating> dateFrom(const QDate &lastPeriod, const QDateTime &now);

// The pregnancy age reached on the day of an examination (whole days between the two, without
// sign), without the 294-day limit.
Dating onExaminationDay(const QDate &lastPeriod, const QDate &examinationDay);

// Whole weeks between the S.A.T and an examination day, without sign.
qint64 weeksBetween(const QDate &lastPeriod, const QDate &examinationDay);

} // namespace PregnancyDating
