/*
 * Shows a PaginatedReport as a column of pages inside a scroll area and paints only the pages that
 * cross the area being repainted. The zoom, in pixels per millimetre, sets the page size in
 * pixels. pageStep, a page plus one gap, turns scroll positions into page numbers and back, and it
 * also sets the scroll-bar ranges. Scrolling, showPage and setZoom all go through currentPage, and
 * currentPageChanged is emitted only when the number really changes. The last fit mode is
 * remembered, so a resize refits the page to the new width or page instead of keeping the zoom.
 */
#include "ReportPageView.h"

#include "reports/ReportFonts.h"
#include "reports/ReportRenderer.h"

#include <QKeyEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>

#include <algorithm>
#include <cmath>

namespace {

// The content has Gap above the first page, between pages and below the last one, and Gap on each
// side horizontally.
constexpr int Gap = 12; // pixels around every page
constexpr qreal ZoomStep = 1.25;
// setZoom clamps every zoom into SmallestZoom..LargestZoom, including the results of fitWidth and
// fitPage.
constexpr qreal SmallestZoom = 0.5; // pixels per millimetre
constexpr qreal LargestZoom = 20;

} // namespace

ReportPageView::ReportPageView(const PaginatedReport &report, QWidget *parent)
    : QAbstractScrollArea(parent)
    , m_report(report)
{
    setObjectName(QStringLiteral("reportPageView"));
    setFocusPolicy(Qt::StrongFocus);
    viewport()->setBackgroundRole(QPalette::Dark);
    viewport()->setAutoFillBackground(true);
}

QSizeF ReportPageView::pageSize() const
{
    // pageSize is in millimetres, so a 210×297 mm page at zoom 2 is 420×594 pixels.
    return m_report.pageSize * m_zoom;
}

qreal ReportPageView::pageStep() const
{
    // With the 594-pixel page above, one step is 594 + 12 = 606 pixels.
    return pageSize().height() + Gap;
}

int ReportPageView::currentPage() const
{
    // Zero means there is no page; setZoom checks page > 0 before it scrolls.
    if (m_report.pages.isEmpty())
        return 0;
    // The page that takes the middle of the view's upper half.
    const qreal y = verticalScrollBar()->value() + viewport()->height() / 4.0;
    // Example with pageStep 606 and a view 800 high: scroll value 0 gives y = 200 and (200 − 6) /
    // 606 = 0.32, so page 1. Scroll value 606 gives y = 806 and 800 / 606 = 1.32, so page 2.
    return std::clamp(int((y - Gap / 2.0) / pageStep()) + 1, 1, pageCount());
}

void ReportPageView::showPage(int number)
{
    if (m_report.pages.isEmpty())
        return;
    number = std::clamp(number, 1, pageCount());
    // Page n starts at Gap + (n − 1)·pageStep, so this scroll value leaves one Gap above it. The
    // scroll bar clamps the value into its range. A changed value goes through scrollContentsBy,
    // which has already reported currentPage() by the time the check below runs.
    verticalScrollBar()->setValue(int(std::lround((number - 1) * pageStep())));
    // Near the end the view cannot scroll the page to its top; it is the current one all the same.
    if (currentPage() != number) {
        m_shownPage = number;
        emit currentPageChanged(number);
    }
}

void ReportPageView::zoomIn()
{
    // Each step multiplies the zoom by 1.25 (2 becomes 2.5). Fit::None stops later resizes from
    // refitting.
    setZoom(m_zoom * ZoomStep, Fit::None);
}

void ReportPageView::zoomOut()
{
    setZoom(m_zoom / ZoomStep, Fit::None);
}

void ReportPageView::fitWidth()
{
    // Example: a viewport 900 wide and a page 210 mm wide give (900 − 24) / 210 ≈ 4.17 pixels per
    // millimetre.
    setZoom((viewport()->width() - 2.0 * Gap) / m_report.pageSize.width(), Fit::Width);
}

void ReportPageView::fitPage()
{
    const qreal byWidth = (viewport()->width() - 2.0 * Gap) / m_report.pageSize.width();
    const qreal byHeight = (viewport()->height() - 2.0 * Gap) / m_report.pageSize.height();
    // The smaller factor is used, so the whole page, with its gaps, fits both ways.
    setZoom(std::min(byWidth, byHeight), Fit::Page);
}

void ReportPageView::setZoom(qreal zoom, Fit fit)
{
    // An empty page size leaves everything unchanged, which also discards the results fitWidth and
    // fitPage get by dividing by a zero width or height.
    if (m_report.pageSize.isEmpty())
        return;
    // The page is read before the zoom changes pageStep, so the same page is scrolled back to the
    // top afterwards.
    const int page = currentPage();
    m_zoom = std::clamp(zoom, SmallestZoom, LargestZoom);
    m_fit = fit;
    // The ranges must grow first; otherwise setValue would be clamped to the range left from the
    // old zoom.
    updateScrollBars();
    if (page > 0)
        verticalScrollBar()->setValue(int(std::lround((page - 1) * pageStep())));
    viewport()->update();
}

void ReportPageView::updateScrollBars()
{
    const QSizeF page = pageSize();
    const QSize view = viewport()->size();
    // Example: 3 pages at a step of 606 give 1818 + 12 = 1830 pixels of content.
    const qreal contentHeight = pageCount() * pageStep() + Gap;
    const qreal contentWidth = page.width() + 2 * Gap;
    // The maximum is the content minus the view, or 0 when everything fits.
    verticalScrollBar()->setRange(0, std::max(0, int(std::ceil(contentHeight)) - view.height()));
    verticalScrollBar()->setPageStep(view.height());
    verticalScrollBar()->setSingleStep(std::max(1, view.height() / 20));
    horizontalScrollBar()->setRange(0, std::max(0, int(std::ceil(contentWidth)) - view.width()));
    horizontalScrollBar()->setPageStep(view.width());
    horizontalScrollBar()->setSingleStep(std::max(1, view.width() / 20));
}

void ReportPageView::resizeEvent(QResizeEvent *event)
{
    QAbstractScrollArea::resizeEvent(event);
    // In a fit mode the zoom follows the new size. Otherwise the zoom stays and only the ranges
    // change.
    if (m_fit == Fit::Width)
        fitWidth();
    else if (m_fit == Fit::Page)
        fitPage();
    else
        updateScrollBars();
}

// The deltas are ignored because paintEvent computes every position from the scroll-bar values, so
// the whole viewport is simply repainted.
void ReportPageView::scrollContentsBy(int, int)
{
    viewport()->update();
    reportCurrentPage();
}

void ReportPageView::reportCurrentPage()
{
    const int page = currentPage();
    // m_shownPage starts at 0, so the first report always emits.
    if (page != m_shownPage) {
        m_shownPage = page;
        emit currentPageChanged(page);
    }
}

void ReportPageView::paintEvent(QPaintEvent *event)
{
    QPainter painter(viewport());
    const QSizeF page = pageSize();
    const int top = verticalScrollBar()->value();
    // The content width decides whether the page is centred or follows the horizontal scroll bar.
    const qreal contentWidth = page.width() + 2 * Gap;
    // A page narrower than the view stands in its middle.
    const qreal left = contentWidth < viewport()->width() ? (viewport()->width() - page.width()) / 2
                                                          : Gap - horizontalScrollBar()->value();
    const QRect dirty = event->rect();
    // These are the first and last page indices whose step crosses the dirty rectangle. Example:
    // top 0, a dirty rectangle covering rows 0..799 and a step of 606 give first 0 and last
    // int(799 / 606) = 1.
    const int first = std::max(0, int((top + dirty.top() - Gap) / pageStep()));
    // With no pages, last becomes −1, so the loop draws nothing.
    const int last = std::min(pageCount() - 1, int((top + dirty.bottom()) / pageStep()));
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing |
                           QPainter::SmoothPixmapTransform);
    for (int index = first; index <= last; ++index) {
        const QRectF paper(QPointF(left, Gap + index * pageStep() - top), page);
        // The shadow is drawn first and offset by 2 pixels, so the white paper covers all of it
        // except the right and bottom edges.
        painter.fillRect(paper.translated(2, 2), palette().color(QPalette::Shadow));
        painter.fillRect(paper, Qt::white);
        // save/restore keeps one page's clip and transform from carrying over to the next page.
        painter.save();
        painter.setClipRect(paper);
        painter.translate(paper.topLeft());
        // This maps report units, ReportFonts::DotsPerMm per millimetre, to screen pixels at the
        // current zoom.
        painter.scale(m_zoom / ReportFonts::DotsPerMm, m_zoom / ReportFonts::DotsPerMm);
        ReportRenderer::paintPage(painter, m_report.pages[index]);
        painter.restore();
    }
}

void ReportPageView::keyPressEvent(QKeyEvent *event)
{
    // Home, End, + and − are handled here. Every other key goes to the scroll area, which handles
    // the scrolling keys.
    switch (event->key()) {
    case Qt::Key_Home:
        showPage(1);
        return;
    case Qt::Key_End:
        showPage(pageCount());
        return;
    case Qt::Key_Plus:
        zoomIn();
        return;
    case Qt::Key_Minus:
        zoomOut();
        return;
    default:
        QAbstractScrollArea::keyPressEvent(event);
    }
}
