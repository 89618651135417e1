#pragma once

#include <QDate>

#include <optional>

// A span of days, both ends included. Without a start it reaches back to the first row,
// without an end up to the last one, rows dated in the future too.
struct DatePeriod
{
    std::optional<QDate> from;
    std::optional<QDate> to;
};
