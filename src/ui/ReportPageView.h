#pragma once

#include "reports/PaginatedReport.h"

#include <QAbstractScrollArea>

// The pages of a laid-out report one below the other, as on a desk. Only the pages in sight are
// painted, so a report of a thousand pages opens as fast as one of a single page. The pages
// fill the width of the view until the user zooms.
class ReportPageView : public QAbstractScrollArea
{
    Q_OBJECT

public:
    explicit ReportPageView(const PaginatedReport &report, QWidget *parent = nullptr);

    int pageCount() const { return int(m_report.pages.size()); }
    // The page at the top of the view, counting from 1.
    int currentPage() const;
    // Screen pixels per millimetre of paper.
    qreal zoom() const { return m_zoom; }

public slots:
    void showPage(int number);
    void zoomIn();
    void zoomOut();
    void fitWidth();
    void fitPage();

signals:
    void currentPageChanged(int number);

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    enum class Fit
    {
        Width,
        Page,
        None
    };

    QSizeF pageSize() const; // in pixels at the current zoom
    qreal pageStep() const;  // a page and the gap below it
    void setZoom(qreal zoom, Fit fit);
    void updateScrollBars();
    void reportCurrentPage();

    const PaginatedReport &m_report;
    qreal m_zoom = 1;
    Fit m_fit = Fit::Width;
    int m_shownPage = 0;
};
