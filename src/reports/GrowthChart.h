#pragma once

#include "reports/ReportDocument.h"

#include <QDate>
#include <QList>

struct DetailedUltrasound;

// One weighing of the fetus: the age and the estimated weight.
struct GrowthPoint
{
    double weeks = 0;
    double grams = 0;
    bool current = false; // the report on screen, drawn apart from the stored ones
};

// The fetal growth chart: estimated weight against weeks, the 10th, 50th and 90th percentile
// of Hadlock's weight standard as curves and the pregnancy's weighings as points. The same
// drawing goes on the screen and on paper.
class GrowthChart : public ReportDrawing
{
public:
    static constexpr double FirstWeek = 16;
    static constexpr double LastWeek = 40;

    explicit GrowthChart(QList<GrowthPoint> points);

    // The stored reports of one pregnancy as points: each report's age on its date by its own
    // S.A.T, and its EFW in grams. Reports of another pregnancy (an S.A.T more than four weeks
    // from sat), without both dates or without a weight in grams are left out.
    static QList<GrowthPoint> pointsOf(const QList<DetailedUltrasound> &reports, const QDate &sat);

    const QList<GrowthPoint> &points() const { return m_points; }
    void paint(QPainter &painter, const QRectF &area, qreal dotsPerMm) const override;

private:
    QList<GrowthPoint> m_points;
};
