/*
 * Turns the distance between a last-period date and another day into weeks, days and a due date.
 * Every entry point uses the absolute day count and fromDays splits it, but only dateFrom applies
 * the LongestDays limit.
 */
#include "PregnancyDating.h"

#include <cstdlib>

namespace PregnancyDating {

namespace {

Dating fromDays(qint64 days, const QDate &lastPeriod)
{
    Dating dating;
    // 100 days gives 14 weeks and 2 days.
    dating.weeks = days / 7;
    dating.days = days - 7 * dating.weeks;
    // The due date depends only on lastPeriod, not on the span.
    dating.dueDate = lastPeriod.addDays(DaysToDueDate);
    return dating;
}

} // namespace

QString Dating::weekText() const
{
    return QStringLiteral("%1 Haftalık %2 Günlük ").arg(weeks).arg(days);
}

std::optional<Dating> dateFrom(const QDate &lastPeriod, const QDateTime &now)
{
    if (!lastPeriod.isValid())
        return std::nullopt;
    const QDateTime midnight(lastPeriod, QTime(0, 0), now.timeSpec());
    // Counts whole elapsed days from lastPeriod's midnight in now's time spec, truncated: 36 hours
    // is 1 day.
    const qint64 days = std::llabs(midnight.msecsTo(now)) / (24LL * 60 * 60 * 1000);
    if (days > LongestDays)
        return std::nullopt;
    return fromDays(days, lastPeriod);
}

Dating onExaminationDay(const QDate &lastPeriod, const QDate &examinationDay)
{
    return fromDays(std::llabs(lastPeriod.daysTo(examinationDay)), lastPeriod);
}

qint64 weeksBetween(const QDate &lastPeriod, const QDate &examinationDay)
{
    return std::llabs(lastPeriod.daysTo(examinationDay)) / 7;
}

} // namespace PregnancyDating
