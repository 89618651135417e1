/*
 * Builds a prescription on an A5 portrait page. The doctor's header is followed either by a purple
 * title shown with the header on the first page only, or, for a normal prescription, by the header
 * repeated on every page. The footer carries the clinic's address and contact details. Then come
 * the field lines, the optional diagnosis list as two-cell bands, "Rp/", and one numbered
 * four-cell band per drug. The cells helper makes side-by-side items that stretch to the band's
 * tallest cell, so their frames and shading line up.
 */
#include "PrescriptionReport.h"

#include "core/DateText.h"
#include "reports/ClinicIdentity.h"
#include "reports/ReportBuilder.h"

namespace {

const ReportFont LineFont{10};
const ReportFont DiagnosisFont{8.5};

// A band of cells side by side, each x and width in millimetres, all as tall as the tallest.
ReportBand cells(const QList<std::pair<qreal, qreal>> &places, const QStringList &texts,
                 const ReportFont &font)
{
    // Each text needs a matching entry in places at the same index; places is indexed by the
    // texts' positions.
    ReportBand band;
    for (qsizetype i = 0; i < texts.size(); ++i) {
        ReportItem item;
        item.x = places[i].first;
        item.width = places[i].second;
        item.height = ReportBuilder::lineHeight(font);
        item.text = texts[i];
        item.font = font;
        item.stretchToBand = true;
        band.items << item;
    }
    return band;
}

} // namespace

namespace PrescriptionReport {

ReportDocument build(const ClinicIdentity &clinic, const PrescriptionPrint &prescription,
                     const QDateTime &printedAt)
{
    // The document's name follows the purple flag: "Mor Reçete" or "Reçete".
    ReportBuilder report(prescription.purple ? QStringLiteral("Mor Reçete")
                                             : QStringLiteral("Reçete"),
                         PageSizes::A5Portrait, printedAt);
    report.doctorHeader(clinic);
    // The title goes into the header. Without repeatHeaderOnEveryPage, build makes the whole
    // header the first page's title; with it, the header goes into every page's header.
    if (prescription.purple)
        report.title(QStringLiteral("MOR REÇETE"));
    else
        report.repeatHeaderOnEveryPage();
    // Replaces the builder's default footer: the address on the left, and the phone and website on
    // two lines on the right.
    report.pageFooter(clinic.ADRES, clinic.TELEFON + u'\n' + clinic.WEBSITE);

    report.field(QStringLiteral("Adı Soyadı :"), prescription.patientName)
        .field(QStringLiteral("Tarih :"), DateText::toText(prescription.date))
        .field(QStringLiteral("Prot. No :  "), prescription.protocolNo)
        .field(QStringLiteral("Tanı : "), prescription.diagnosisText);

    const qreal width = report.contentWidth();
    if (!prescription.diagnoses.isEmpty()) {
        report.spacer(2);
        // An 18 mm cell for the code, with the description in the rest of the width.
        const QList<std::pair<qreal, qreal>> places{{0, 18}, {18, width - 18}};
        for (const PrescriptionPrint::Diagnosis &diagnosis : prescription.diagnoses)
            report.band(cells(places, {diagnosis.code, diagnosis.description}, DiagnosisFont));
    }

    report.spacer(3).line(QStringLiteral("Rp/"), Qt::AlignLeft, ReportFont{12, true});
    // Nine millimetres for the number; the rest is split into 46% drug, 20% dose and the remaining
    // 34% usage. For example, 120 mm left after the number gives 55.2, 24 and 40.8 mm.
    const qreal number = 9;
    const qreal drug = (width - number) * 0.46;
    const qreal dose = (width - number) * 0.2;
    const QList<std::pair<qreal, qreal>> places{
        {0, number},
        {number, drug},
        {number + drug, dose},
        {number + drug + dose, width - number - drug - dose}};
    for (qsizetype i = 0; i < prescription.lines.size(); ++i) {
        const PrescriptionPrint::Line &line = prescription.lines[i];
        ReportBand band = cells(
            places,
            {QString::number(i + 1) + QStringLiteral(" - "), line.drug, line.dose, line.usage},
            LineFont);
        // The drug name is the only bold cell.
        band.items[1].font.bold = true;
        // A minimum of one line plus 1.5 mm keeps space between drug lines even when every cell
        // fits on one line.
        band.minHeight = ReportBuilder::lineHeight(LineFont) + 1.5;
        report.band(band);
    }
    return report.build();
}

} // namespace PrescriptionReport
