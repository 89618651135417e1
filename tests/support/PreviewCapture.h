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
    QString text; // the bands' texts, one line each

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
                for (const PlacedBand &band : page.bands)
                    texts << band.text();
            text = texts.join(u'\n');
            if (!screenshot.isEmpty())
                saveScreenshot(preview, screenshot);
            preview->reject();
        });
    }
};
