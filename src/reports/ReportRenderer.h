#pragma once

#include "reports/PaginatedReport.h"

class QPagedPaintDevice;
class QPainter;

// Paints laid-out pages onto a printer, the print preview's printer or a PDF file. Painting
// changes nothing, so the preview may paint the same pages as often as it likes.
namespace ReportRenderer {

// Gives the device the report's paper, portrait, with no margins of its own: the report
// keeps its margins itself. Call it before painting starts.
void preparePage(QPagedPaintDevice &device, const QSizeF &pageSizeMm);

// The pages to paint, counting from 1; a last page of 0 means to the end.
struct PageRange
{
    int first = 1;
    int last = 0;
};

// Paints the pages, every one unless told; false when the device cannot be painted on (a file
// that cannot be written). The scale comes from the device's resolution, so any paper the
// user picked later still gets the whole page.
bool render(const PaginatedReport &report, QPagedPaintDevice &device, PageRange pages = {});

// Paints one page with the painter's unit as ReportFonts::DotsPerMm dots per millimetre from
// the paper's corner: a preview scales the painter to show it at any size.
void paintPage(QPainter &painter, const ReportPage &page);

// Writes the report as a PDF file with its fonts embedded; false when it cannot be written.
bool writePdf(const PaginatedReport &report, const QString &fileName);

} // namespace ReportRenderer
