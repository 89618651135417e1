#pragma once

#include "reports/GrowthChart.h"

#include <QWidget>

// The fetal growth chart on screen, drawn as the printed report draws it.
class GrowthChartView : public QWidget
{
    Q_OBJECT

public:
    explicit GrowthChartView(QWidget *parent = nullptr);

    void setPoints(const QList<GrowthPoint> &points);
    const QList<GrowthPoint> &points() const { return m_chart.points(); }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    GrowthChart m_chart{{}};
};
