/*
 * Shows a GrowthChart on a white background; setPoints replaces the whole chart and schedules a
 * repaint.
 */
#include "GrowthChartView.h"

#include <QPainter>

GrowthChartView::GrowthChartView(QWidget *parent)
    : QWidget(parent)
{
    setAutoFillBackground(true);
    QPalette colours = palette();
    colours.setColor(QPalette::Window, Qt::white);
    setPalette(colours);
}

void GrowthChartView::setPoints(const QList<GrowthPoint> &points)
{
    m_chart = GrowthChart(points);
    update();
}

void GrowthChartView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    // The scale given is the screen's dots per millimetre, its logical DPI divided by 25.4.
    m_chart.paint(painter, QRectF(rect()), logicalDpiX() / 25.4);
}
