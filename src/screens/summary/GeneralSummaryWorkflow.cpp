/*
 * Turns a chosen summary period into a date span, asks GeneralSummaryRepository for that span's
 * figures, and keeps them as display text in a fixed array indexed by Figure, together with a
 * title. The screen calls showPeriod and then reads title and value. reportLines and report reuse
 * whatever was stored last, so a printout taken before any successful showPeriod has an empty
 * title and all zeros. Database errors are caught here and turned into a warning through the
 * clinic's prompter, and the stored values stay untouched.
 */
#include "GeneralSummaryWorkflow.h"

#include "core/Clock.h"
#include "core/DateText.h"
#include "core/Prompter.h"
#include "db/ClinicContext.h"
#include "db/GeneralSummaryRepository.h"
#include "reports/ClinicIdentity.h"
#include "reports/GeneralSummaryReport.h"

GeneralSummaryWorkflow::GeneralSummaryWorkflow(ClinicContext &ctx)
    : m_ctx(ctx)
{
    // Every slot starts as "0", so the screen and a printout show zeros, not blanks, until a
    // period succeeds.
    m_values.fill(QStringLiteral("0"));
}

// Each caption ends in a colon; reportLines adds one space before the value.
QString GeneralSummaryWorkflow::caption(Figure figure)
{
    switch (figure) {
    case Figure::Admissions:
        return QStringLiteral("TOPLAM HASTA KABUL  :");
    case Figure::Examinations:
        return QStringLiteral("TOPLAM MUAYENE  :");
    case Figure::ControlExaminations:
        return QStringLiteral("TOPLAM KONTROL MUAYENE :");
    case Figure::Prescriptions:
        return QStringLiteral("TOPLAM REÇETE  :");
    case Figure::Charged:
        return QStringLiteral("MUAYENE TOPLAM TUTAR  :");
    case Figure::Discount:
        return QStringLiteral("MUAYENE TOPLAM İNDİRİM  :");
    case Figure::Billed:
        return QStringLiteral("TOPLAM FATURALI MUAYENE :");
    case Figure::Unbilled:
        return QStringLiteral("TOPLAM FATURASIZ MUAYENE  :");
    case Figure::Finished:
        return QStringLiteral("TOPLAM BİTEN KABUL  :");
    case Figure::Waiting:
        return QStringLiteral("TOPLAM BEKLEYEN KABUL  :");
    case Figure::Cancelled:
        return QStringLiteral("TOPLAM İPTAL OLAN KABUL  :");
    case Figure::Absent:
        return QStringLiteral("TOPLAM GELMEYEN KABUL  :");
    }
    // Reached only for a value outside the enumeration, which then gets an empty caption.
    return QString();
}

bool GeneralSummaryWorkflow::isBilledFigure(Figure figure)
{
    return figure == Figure::Billed || figure == Figure::Unbilled;
}

QDate GeneralSummaryWorkflow::rangeStart() const
{
    // The start is 21 days back from the clock's today, so the default range covers 22 days with
    // both ends counted.
    return m_ctx.clock().today().addDays(-21);
}

QDate GeneralSummaryWorkflow::rangeEnd() const
{
    return m_ctx.clock().today();
}

QString GeneralSummaryWorkflow::titleOf(Period period, const QDate &first, const QDate &last)
{
    switch (period) {
    case Period::Today:
        return QStringLiteral("BUGUNÜN ÖZETİ");
    case Period::Yesterday:
        return QStringLiteral("DÜNÜN ÖZETİ");
    case Period::LastWeek:
        return QStringLiteral("SON BİR HAFTANIN ÖZETİ");
    case Period::LastMonth:
        return QStringLiteral("SON BİR AYIN ÖZETİ");
    case Period::AllTime:
        return QStringLiteral("TÜM ZAMANLARIN ÖZETİ");
    case Period::Range:
        // Both picker dates are rendered through DateText and joined with " ile ", as given.
        return DateText::toText(first) + QStringLiteral(" ile ") + DateText::toText(last) +
               QStringLiteral(" ARALIĞI ÖZETİ");
    }
    return QString();
}

DatePeriod GeneralSummaryWorkflow::datesOf(Period period, const QDate &today, const QDate &first,
                                           const QDate &last)
{
    // Today and Yesterday are single-day spans with equal ends. LastWeek and LastMonth set only a
    // start, 7 or 30 days back, and leave the end unset. AllTime leaves both ends unset. Range
    // passes the pickers through unchanged.
    switch (period) {
    case Period::Today:
        return {today, today};
    case Period::Yesterday:
        return {today.addDays(-1), today.addDays(-1)};
    case Period::LastWeek:
        return {today.addDays(-7), std::nullopt};
    case Period::LastMonth:
        return {today.addDays(-30), std::nullopt};
    case Period::AllTime:
        return {};
    case Period::Range:
        return {first, last};
    }
    return {};
}

bool GeneralSummaryWorkflow::showPeriod(Period period, const QDate &first, const QDate &last)
{
    // Equal dates pass, so a one-day range is allowed; a reversed range is stopped before any
    // query runs.
    if (period == Period::Range && first > last) {
        m_ctx.prompter().warn(QStringLiteral("Başlangıç tarihi Bitiş tarihinden sonra olamaz."));
        return false;
    }
    GeneralSummaryFigures figures;
    // The query runs before anything is stored, so a failure leaves the previous title and values
    // as they were.
    try {
        figures = GeneralSummaryRepository(m_ctx.db())
                      .figures(datesOf(period, m_ctx.clock().today(), first, last));
    } catch (const DatabaseError &error) {
        m_ctx.prompter().warn(error.message());
        return false;
    }
    // The title is set only after the figures were read, so title and values always describe the
    // same period.
    m_title = titleOf(period, first, last);
    const auto count = [](qint64 n) { return QString::number(n); };
    // The initializer order must follow the Figure enumeration, because value() indexes this array
    // by the enum's numeric value. The two money amounts use their own display format; the rest
    // are plain integers.
    m_values = {count(figures.admissions),          count(figures.examinations),
                count(figures.controlExaminations), count(figures.prescriptions),
                figures.charged.toDisplay(),        figures.discount.toDisplay(),
                count(figures.billedExaminations),  count(figures.unbilledExaminations),
                count(figures.finishedAdmissions),  count(figures.waitingAdmissions),
                count(figures.cancelledAdmissions), count(figures.absentAdmissions)};
    return true;
}

QStringList GeneralSummaryWorkflow::reportLines() const
{
    QStringList lines;
    // Read at print time, so the printout follows the mode as it is now, not as it was when the
    // period was shown.
    const bool billedOnly = m_ctx.billedOnly().isOn();
    // Relies on Figure values running from 0 to FigureCount-1 in enum order. With billed-only on,
    // the 12 figures give 10 lines.
    for (int i = 0; i < FigureCount; ++i) {
        const auto figure = Figure(i);
        if (billedOnly && isBilledFigure(figure))
            continue;
        lines << caption(figure) + u' ' + value(figure);
    }
    return lines;
}

std::optional<ReportDocument> GeneralSummaryWorkflow::report() const
{
    try {
        // The clinic identity is loaded from the database on every print, and a DatabaseError
        // there yields nullopt after a warning. The clock's current time is passed along to the
        // builder.
        return GeneralSummaryReport::build(ClinicIdentity::load(m_ctx.db()), m_title, reportLines(),
                                           m_ctx.clock().now());
    } catch (const DatabaseError &error) {
        m_ctx.prompter().warn(error.message());
        return std::nullopt;
    }
}
