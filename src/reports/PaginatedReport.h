#pragma once

#include "reports/ReportDocument.h"

#include <QPointF>
#include <QRectF>

// A report laid out on its pages. Every position is in millimetres from the top left corner
// of the paper; texts are already broken into lines, so painting only places them.
struct TextLine
{
    QString text;
    QPointF baseline; // start of the line on its baseline
};

struct PlacedItem
{
    ReportItem item; // its text is the part that landed on this page
    QRectF rect;
    QList<TextLine> lines;
    QRectF imageRect; // where the picture goes, shape kept
};

struct PlacedBand
{
    BandKind kind = BandKind::Body;
    QRectF rect;
    int rowNumber = 0; // detail rows, counting from 1
    QList<PlacedItem> items;

    // The texts of the items, left to right, joined by " | ".
    QString text() const;
};

struct ReportPage
{
    int number = 0;
    QList<PlacedBand> bands;
};

struct PaginatedReport
{
    QString name;
    QSizeF pageSize;
    QList<ReportPage> pages;
};
