/*
 * Prints the general summary. The document's name carries the period title when there is one.
 * Under the clinic header and the period title, each given line becomes its own single-item band:
 * 11 pt text, inset 20 mm from both margins, ruled below, and the first line ruled above as well.
 */
#include "GeneralSummaryReport.h"

#include "reports/ReportBuilder.h"

namespace GeneralSummaryReport {

ReportDocument build(const ClinicIdentity &clinic, const QString &periodTitle,
                     const QStringList &lines, const QDateTime &printedAt)
{
    // With an empty period title the name is just "Genel Özet". A title "X" gives "Genel Özet -
    // X".
    const QString name = periodTitle.isEmpty() ? QStringLiteral("Genel Özet")
                                               : QStringLiteral("Genel Özet - ") + periodTitle;
    ReportBuilder report(name, PageSizes::A4Portrait, printedAt);
    report.clinicHeader(clinic).title(periodTitle);
    report.spacer(4);
    const ReportFont font{11};
    const qreal indent = 20;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        ReportItem item;
        item.x = indent;
        // The content width less 40 mm, so the rules start and end the same distance inside both
        // margins.
        item.width = report.contentWidth() - 2 * indent;
        item.padding = 2.2;
        // One 11 pt line plus 2.2 mm padding above and below, so each figure's row is 4.4 mm
        // taller than the bare text line.
        item.height = ReportBuilder::lineHeight(font, item.padding);
        item.text = lines[i];
        item.font = font;
        // Ruled like a form: a line under each figure, and one over the first.
        item.frame =
            i == 0 ? ReportEdge::Top | ReportEdge::Bottom : ReportEdges(ReportEdge::Bottom);
        ReportBand band;
        band.items << item;
        report.band(band);
    }
    return report.build();
}

} // namespace GeneralSummaryReport
