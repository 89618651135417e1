#pragma once

#include "db/DatePeriod.h"
#include "reports/ReportDocument.h"

#include <QString>
#include <QStringList>

#include <array>
#include <optional>

class ClinicContext;

// The general summary: the figures of the period button pressed last and their printout.
class GeneralSummaryWorkflow
{
public:
    enum class Period
    {
        Today,
        Yesterday,
        LastWeek,
        LastMonth,
        AllTime,
        Range
    };

    // In the order they are shown and printed.
    enum class Figure
    {
        Admissions,
        Examinations,
        ControlExaminations,
        Prescriptions,
        Charged,
        Discount,
        Billed,
        Unbilled,
        Finished,
        Waiting,
        Cancelled,
        Absent
    };
    static constexpr int FigureCount = 12;

    explicit GeneralSummaryWorkflow(ClinicContext &ctx);

    static QString caption(Figure figure);
    // The billed and unbilled counts, which the billed-only mode keeps off the screen and paper.
    static bool isBilledFigure(Figure figure);

    // Where the two date pickers start: 21 days ago and today.
    QDate rangeStart() const;
    QDate rangeEnd() const;

    // A period button: the period's title and its figures. first and last are the pickers,
    // read for the range only. False, with a message and the figures as they were, when the
    // range ends before it starts or the database fails.
    bool showPeriod(Period period, const QDate &first = {}, const QDate &last = {});

    // The title of the period shown; empty before a period button was pressed.
    const QString &title() const { return m_title; }
    // A figure as shown: "0" until a period is shown, counts as whole numbers, the two amounts
    // in money format.
    const QString &value(Figure figure) const { return m_values[std::size_t(figure)]; }

    // The printed lines, each caption, one blank and the value as shown; without the billed
    // figures in the billed-only mode.
    QStringList reportLines() const;
    // "RAPORLA": the summary as a report; nothing, after a message, when the clinic settings
    // cannot be read.
    std::optional<ReportDocument> report() const;

    static QString titleOf(Period period, const QDate &first, const QDate &last);
    static DatePeriod datesOf(Period period, const QDate &today, const QDate &first,
                              const QDate &last);

private:
    ClinicContext &m_ctx;
    QString m_title;
    std::array<QString, FigureCount> m_values;
};
