/*
 * Builds the printed expense list on an A4 portrait page with a ReportBuilder: the clinic header
 * and title, five columns with only the amount column marked as summed, and one shaded row per
 * expense in the order given. It then adds a totals band and replaces the builder's default footer
 * with the print moment and the page number.
 */
#include "ExpenseReport.h"

#include "core/DateText.h"
#include "db/ExpenseRepository.h"
#include "reports/ClinicIdentity.h"
#include "reports/ReportBuilder.h"

namespace ExpenseReport {

ReportDocument build(const ClinicIdentity &clinic, const QList<Expense> &expenses,
                     const QDateTime &printedAt)
{
    ReportBuilder report(QStringLiteral("Giderler Listesi"), PageSizes::A4Portrait, printedAt);
    report.clinicHeader(clinic).title(QStringLiteral("GİDERLER LİSTESİ"));
    report
        .columns({{QStringLiteral("GİDER\nTARİH"), 1},
                  {QStringLiteral("TUTAR"), 1.2, Qt::AlignRight, true},
                  {QStringLiteral("GİDERİN NE OLDUĞU"), 2.4},
                  {QStringLiteral("GİDER NOTU"), 3},
                  {QStringLiteral("GİDER\nGRUP"), 1.6}})
        .shadeRows();
    for (const Expense &e : expenses)
        report.row({DateText::toText(e.Tarih), e.Miktar, e.GiderAdi, e.GiderAciklamasi, e.GrupAdi});
    report.totals(QStringLiteral("TOPLAM TUTAR:"));
    // This replaces the footer the constructor set, which showed "Sayfa n / m", because pageFooter
    // overwrites the document's footer rather than adding to it.
    report.pageFooter(report.printedAtText(), QStringLiteral("* ") + ReportDocument::PageNumber);
    return report.build();
}

} // namespace ExpenseReport
