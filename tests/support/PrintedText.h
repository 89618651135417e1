#pragma once

#include "reports/ReportPaginator.h"

#include <QStringList>

// The non-empty texts of a report's bands of one kind as printed, page after page, one line
// per band.
inline QStringList printedLines(const ReportDocument &document, BandKind kind)
{
    QStringList lines;
    for (const ReportPage &page : ReportPaginator::paginate(document).pages)
        for (const PlacedBand &band : page.bands)
            if (band.kind == kind && !band.text().isEmpty())
                lines << band.text();
    return lines;
}
