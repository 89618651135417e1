#pragma once

#include "reports/PaginatedReport.h"

#include <QHash>
#include <QStack>

#include <memory>
#include <utility>

// Lays the bands of a report out on its pages: the title on the first page, the page header
// on every page, the rows in between, the page footer at the bottom with the page number and
// the number of pages ("[Page#]" and "[TotalPages#]" in its texts). A text grows to hold its
// lines; a band that does not fit moves to the next page with the bands it is kept with; a
// band taller than a page is split between its lines. Needs a QGuiApplication for the fonts.
class ReportPaginator
{
public:
    static PaginatedReport paginate(const ReportDocument &document);

private:
    struct Line
    {
        QString text;
        int start;   // offset in the item's text
        qreal width; // mm; of a left-aligned line, at least its width: its place does not need it
    };
    struct MeasuredItem
    {
        qreal top = 0;
        qreal height = 0;
        qreal lineHeight = 0;
        qreal ascent = 0;
        QList<Line> lines;
    };
    struct MeasuredBand
    {
        qreal height = 0;
        QList<MeasuredItem> items;
    };

    explicit ReportPaginator(const ReportDocument &document);

    class FontMeasure;

    MeasuredBand measure(const ReportBand &band) const;
    MeasuredItem measureText(const ReportItem &item) const;
    FontMeasure &fontMeasure(const ReportFont &font) const;
    // A band of the body is measured once, though it is looked at before it is placed: its
    // height, measuring it ahead, and then its measure, taken for placing.
    qreal bodyHeight(qsizetype index);
    MeasuredBand takeMeasured(qsizetype index);
    static std::pair<ReportBand, ReportBand> split(const ReportBand &band,
                                                   const MeasuredBand &measured, qreal cut);

    void run();
    void startPage();
    void placeFlowing(const ReportBand &band, MeasuredBand measured);
    PlacedBand place(const ReportBand &band, const MeasuredBand &measured, qreal top,
                     BandKind kind) const;
    void placeFooters();
    QList<ReportBand> footersOf(int pageNumber, int pageCount) const;

    const ReportDocument &m_document;
    PaginatedReport m_result;
    // The measures of each font used, made once: a long list measures many cells.
    mutable QHash<quint64, std::shared_ptr<FontMeasure>> m_fonts;
    // Bands of the body measured ahead, by their index, until they are placed.
    QHash<qsizetype, MeasuredBand> m_measuredAhead;
    qreal m_y = 0;
    qreal m_bodyTop = 0;
    qreal m_bottom = 0;
    int m_rowNumber = 0;
    QStack<const ReportBand *> m_openGroups;
};
