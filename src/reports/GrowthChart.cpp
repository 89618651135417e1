/*
 * Draws the estimated fetal weight chart with a QPainter, measuring everything in millimetres
 * scaled by dotsPerMm so the same code serves screen and paper. pointsOf turns stored reports into
 * points. paint lays down the grid, the frame, the axis labels and captions, and then the three
 * percentile curves from FetalBiometry. Last come the points: the stored ones are joined by a line
 * in list order, and every point is drawn as a dot. The current report's dot is white-filled and
 * outlined in blue, the others are solid red.
 */
#include "GrowthChart.h"

#include "core/FetalBiometry.h"
#include "db/DetailedUltrasound.h"

#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace {

// Top of the weight axis. Heavier points land above the plot and are cut off by the clip rectangle
// set before the points are drawn.
constexpr double MostGrams = 4500;
// The largest gap in days between a report's S.A.T and the given sat for that report to count as
// the same pregnancy.
constexpr qint64 SamePregnancyDays = 28;

const QColor CurveColor(0x55, 0x55, 0x55);
const QColor GridColor(0xDD, 0xDD, 0xDD);
const QColor PointColor(0xB0, 0x1E, 0x2D);
const QColor CurrentColor(0x1F, 0x5F, 0xBF);

} // namespace

GrowthChart::GrowthChart(QList<GrowthPoint> points)
    : m_points(std::move(points))
{
}

QList<GrowthPoint> GrowthChart::pointsOf(const QList<DetailedUltrasound> &reports, const QDate &sat)
{
    QList<GrowthPoint> points;
    for (const DetailedUltrasound &report : reports) {
        const std::optional<double> weeks = report.weeksByDates();
        const std::optional<double> weight = report.typedWeight();
        // An invalid sat keeps every report that has both an age and a weight. Otherwise an S.A.T
        // 10 days from sat is kept and one 29 days away is dropped.
        if (weeks && weight &&
            (!sat.isValid() || std::abs(report.SAT.daysTo(sat)) <= SamePregnancyDays))
            points.append({*weeks, *weight, false});
    }
    return points;
}

void GrowthChart::paint(QPainter &painter, const QRectF &area, qreal dotsPerMm) const
{
    const auto mm = [dotsPerMm](qreal millimetres) { return millimetres * dotsPerMm; };
    QFont font(QStringLiteral("DejaVu Sans"));
    // The labels are 2.4 mm tall in device pixels, never below 1 pixel, because a pixel size of 0
    // is not accepted.
    font.setPixelSize(std::max(1, int(std::lround(mm(2.4)))));
    painter.setFont(font);
    painter.setRenderHint(QPainter::Antialiasing);

    // Margins inside the area: 13 mm on the left for the weight labels, 6 mm on top for the
    // caption, 3 mm on the right and 8 mm at the bottom for the week labels and the axis title.
    const QRectF plot = area.adjusted(mm(13), mm(6), -mm(3), -mm(8));
    // Maps weeks and grams to the page, with y inverted because painter y grows downward. For
    // example, 28 weeks is (28−16)/24 = half the plot width, and 2250 g is half its height up from
    // the bottom.
    const auto at = [&plot](double weeks, double grams) {
        return QPointF(plot.left() + (weeks - FirstWeek) / (LastWeek - FirstWeek) * plot.width(),
                       plot.bottom() - grams / MostGrams * plot.height());
    };

    painter.setPen(QPen(GridColor, mm(0.15)));
    // Vertical grid lines every 2 weeks from 16 to 40; the next loop draws horizontal lines every
    // 500 g from 0 to 4500.
    for (int week = int(FirstWeek); week <= int(LastWeek); week += 2)
        painter.drawLine(at(week, 0), at(week, MostGrams));
    for (int grams = 0; grams <= MostGrams; grams += 500)
        painter.drawLine(at(FirstWeek, grams), at(LastWeek, grams));

    painter.setPen(QPen(Qt::black, mm(0.2)));
    painter.drawRect(plot);
    const qreal labelWidth = mm(12);
    // Week numbers every 4 weeks, each centred under its grid line in a 12 mm wide box just below
    // the plot.
    for (int week = int(FirstWeek); week <= int(LastWeek); week += 4) {
        const QPointF foot = at(week, 0);
        painter.drawText(QRectF(foot.x() - labelWidth / 2, foot.y() + mm(0.8), labelWidth, mm(3.5)),
                         Qt::AlignHCenter | Qt::AlignTop, QString::number(week));
    }
    // Weight labels every 1000 g, right-aligned in a 12 mm box at the area's left edge, which fits
    // inside the 13 mm left margin.
    for (int grams = 0; grams <= MostGrams; grams += 1000) {
        const QPointF side = at(FirstWeek, grams);
        painter.drawText(QRectF(area.left(), side.y() - mm(2), labelWidth, mm(4)),
                         Qt::AlignRight | Qt::AlignVCenter, QString::number(grams));
    }
    painter.drawText(QRectF(plot.left(), plot.bottom() + mm(4), plot.width(), mm(4)),
                     Qt::AlignHCenter | Qt::AlignTop, QStringLiteral("Gebelik haftası"));
    painter.drawText(QRectF(plot.left(), area.top(), plot.width(), mm(5)),
                     Qt::AlignLeft | Qt::AlignVCenter,
                     QStringLiteral("Tahmini fetal ağırlık (g) — 10., 50. ve 90. persentil "
                                    "(Hadlock 1991)"));

    for (const double percentile : {10.0, 50.0, 90.0}) {
        QPainterPath curve;
        // Each curve is sampled every quarter week. The small tolerance keeps week 40 itself as
        // the last sample.
        for (double weeks = FirstWeek; weeks <= LastWeek + 1e-9; weeks += 0.25) {
            const QPointF point = at(weeks, *FetalBiometry::weightAtPercentile(weeks, percentile));
            if (curve.elementCount() == 0)
                curve.moveTo(point);
            else
                curve.lineTo(point);
        }
        // The 50th percentile is a solid, thicker line; the 10th and 90th are thinner and dashed.
        painter.setPen(QPen(CurveColor, mm(percentile == 50 ? 0.45 : 0.25),
                            percentile == 50 ? Qt::SolidLine : Qt::DashLine));
        painter.drawPath(curve);
    }

    // The clip reaches 1.5 mm past the plot, so a dot (radius 1.1 mm) on the plot's edge stays
    // whole while points outside the ranges are cut away.
    painter.setClipRect(plot.adjusted(-mm(1.5), -mm(1.5), mm(1.5), mm(1.5)));
    QPainterPath trail;
    // The trail leaves out the current report and joins the stored points in the list's order, not
    // sorted by week.
    for (const GrowthPoint &point : m_points) {
        if (point.current)
            continue;
        if (trail.elementCount() == 0)
            trail.moveTo(at(point.weeks, point.grams));
        else
            trail.lineTo(at(point.weeks, point.grams));
    }
    painter.setPen(QPen(PointColor, mm(0.3)));
    painter.drawPath(trail);
    // The dots are drawn after the trail so they sit on top of its line.
    for (const GrowthPoint &point : m_points) {
        const QColor color = point.current ? CurrentColor : PointColor;
        painter.setPen(QPen(color, mm(0.3)));
        painter.setBrush(point.current ? QBrush(Qt::white) : QBrush(color));
        painter.drawEllipse(at(point.weeks, point.grams), mm(1.1), mm(1.1));
    }
}
