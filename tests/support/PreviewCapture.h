#pragma once

#include "GuiTesting.h"
#include "Screenshots.h"
#include "reports/PaginatedReport.h"
#include "ui/ReportPreviewDialog.h"

#include <QTimer>

// What the next print preview showed: it is looked at as soon as it opens (a preview waits in
// its own event loop), pictured when a screenshot name is given, and closed.
struct PreviewCapture
{
    int pages = 0;
    QString text;     // the bands' texts, one line each
    int drawings = 0; // the items drawn by code (charts)

    void takeNext(const QString &screenshot = QString())
    {
        QTimer::singleShot(0, [this, screenshot] {
            auto *preview = GuiTesting::topLevel<ReportPreviewDialog>();
            if (!preview) {
                takeNext(screenshot);
                return;
            }
            pages = int(preview->report().pages.size());
            QStringList texts;
            for (const ReportPage &page : preview->report().pages)
                for (const PlacedBand &band : page.bands) {
                    texts << band.text();
                    for (const PlacedItem &item : band.items)
                        drawings += item.item.drawing ? 1 : 0;
                }
            text = texts.join(u'\n');
            if (!screenshot.isEmpty())
                saveScreenshot(preview, screenshot);
            preview->reject();
        });
    }
};
