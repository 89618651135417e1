/*
 * Paints laid-out report pages onto any paged device, a printer or a PDF writer. preparePage must
 * run first, because render reads the device's page layout to place and scale the pages. For each
 * requested page, render moves the painter's origin back to the paper's corner and scales the
 * report's dots to fit the paper. paintPage then hands every item of every band to paintItem.
 * paintItem draws an item's parts in a fixed order: background, image, drawing, text, frame.
 * writePdf chains these steps for a file.
 */
#include "ReportRenderer.h"

#include "reports/ReportFonts.h"

#include <QPageLayout>
#include <QPageSize>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>

#include <algorithm>

namespace {

// Frame lines are 0.2 mm wide whatever the resolution, since the width is converted to dots when
// the pen is made.
constexpr qreal FrameWidthMm = 0.2;

QPointF dots(const QPointF &mm)
{
    return mm * ReportFonts::DotsPerMm;
}

// Both corners are converted, so the width and height scale as well as the position.
QRectF dots(const QRectF &mm)
{
    return QRectF(dots(mm.topLeft()), dots(mm.bottomRight()));
}

// The order of steps is the stacking order: the background lies under the image, the drawing and
// the text, and the frame is drawn last, on top of them all.
void paintItem(QPainter &painter, const PlacedItem &placed)
{
    const ReportItem &item = placed.item;
    const QRectF rect = dots(placed.rect);
    if (item.background.isValid())
        painter.fillRect(rect, item.background);
    if (!item.image.isNull())
        painter.drawImage(dots(placed.imageRect), item.image);
    if (item.drawing) {
        // The drawing may change the pen, brush or transform; save and restore keep those changes
        // from reaching the text and frame painted after it.
        painter.save();
        item.drawing->paint(painter, rect, ReportFonts::DotsPerMm);
        painter.restore();
    }
    if (!placed.lines.isEmpty()) {
        // The font and pen are set only when the item has text, so an item without lines leaves
        // the painter's state as it was.
        painter.setFont(ReportFonts::font(item.font));
        painter.setPen(item.color);
        for (const TextLine &line : placed.lines)
            painter.drawText(dots(line.baseline), line.text);
    }
    if (item.frame) {
        painter.setPen(QPen(Qt::black, FrameWidthMm * ReportFonts::DotsPerMm));
        if (item.frame & ReportEdge::Left)
            painter.drawLine(rect.topLeft(), rect.bottomLeft());
        if (item.frame & ReportEdge::Top)
            painter.drawLine(rect.topLeft(), rect.topRight());
        if (item.frame & ReportEdge::Right)
            painter.drawLine(rect.topRight(), rect.bottomRight());
        if (item.frame & ReportEdge::Bottom)
            painter.drawLine(rect.bottomLeft(), rect.bottomRight());
    }
}

} // namespace

namespace ReportRenderer {

void preparePage(QPagedPaintDevice &device, const QSizeF &pageSizeMm)
{
    // A paper wider than tall is a portrait page turned, as the printer driver expects it.
    const bool landscape = pageSizeMm.width() > pageSizeMm.height();
    // For example, a 297 × 210 mm sheet becomes a 210 × 297 mm page marked Landscape.
    const QSizeF portrait = landscape ? pageSizeMm.transposed() : pageSizeMm;
    device.setPageLayout(QPageLayout(QPageSize(portrait, QPageSize::Millimeter),
                                     landscape ? QPageLayout::Landscape : QPageLayout::Portrait,
                                     QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter));
}

bool render(const PaginatedReport &report, QPagedPaintDevice &device, PageRange pages)
{
    QPainter painter;
    if (!painter.begin(&device))
        return false;
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing |
                           QPainter::SmoothPixmapTransform);

    // The painter starts at the corner of the printable area; the report's millimetres count
    // from the corner of the paper.
    const int dpi = device.logicalDpiX();
    const QPageLayout layout = device.pageLayout();
    const QRectF paper = layout.fullRectPixels(dpi);
    // The printable area may start inside the paper; with its top-left corner at (50, 40) dots,
    // the translation below is (-50, -40), which puts the origin at the paper's corner.
    const QRectF printable = layout.paintRectPixels(dpi);
    const QSizeF pageDots = report.pageSize * ReportFonts::DotsPerMm;
    // The smaller ratio keeps the whole page on the paper and its proportions unchanged. If the
    // paper is 2.0 times the page's width and 1.9 times its height, the scale is 1.9.
    const qreal scale =
        std::min(paper.width() / pageDots.width(), paper.height() / pageDots.height());

    const int last = int(report.pages.size());
    // The first page is kept between 1 and the page count. For a report with no pages, from is 1
    // and to is 0, so nothing is painted and only the painter's end result is returned.
    const int from = std::clamp(pages.first, 1, std::max(1, last));
    // A last page of 0 or less means through to the end; a number beyond the page count is cut
    // down to it.
    const int to = pages.last > 0 ? std::min(pages.last, last) : last;
    for (int number = from; number <= to; ++number) {
        // The device already holds a blank first page when painting begins, so a new page is added
        // only between pages.
        if (number != from)
            device.newPage();
        // Each page starts from a fresh transform, so the translation and scale are not applied
        // twice.
        painter.resetTransform();
        painter.translate(paper.topLeft() - printable.topLeft());
        painter.scale(scale, scale);
        paintPage(painter, report.pages[number - 1]);
    }
    return painter.end();
}

void paintPage(QPainter &painter, const ReportPage &page)
{
    for (const PlacedBand &band : page.bands)
        for (const PlacedItem &item : band.items)
            paintItem(painter, item);
}

bool writePdf(const PaginatedReport &report, const QString &fileName)
{
    QPdfWriter writer(fileName);
    writer.setTitle(report.name);
    writer.setCreator(QStringLiteral("KORVELAKLINIK"));
    // The resolution equals the report's own dots per inch, so on a PDF the scale in render comes
    // out at about 1.
    writer.setResolution(int(ReportFonts::DotsPerInch));
    preparePage(writer, report.pageSize);
    return render(report, writer);
}

} // namespace ReportRenderer
