/*
 * Builds one patient's payment report: the clinic header and title, the patient's lines, a
 * four-column table whose amount column is summed, then the total paid. The kind of each row is
 * chosen from its amount and state. A row with no amount or a zero amount becomes a full-width
 * text row. A standing row passes its Money, so it is summed. Any other row passes display text,
 * so it is shown but not added. The footer is the one the builder's constructor sets, because no
 * footer is given here.
 */
#include "LedgerReport.h"

#include "db/Patient.h"
#include "reports/ClinicIdentity.h"
#include "reports/ReportBuilder.h"

namespace LedgerReport {

ReportDocument build(const ClinicIdentity &clinic, const Patient &patient,
                     const QList<LedgerPrintRow> &rows, const QDateTime &printedAt)
{
    const QString name = patient.Adi + u' ' + patient.Soyadi;
    ReportBuilder report(QStringLiteral("Ödeme Çizelgesi - ") + name, PageSizes::A4Portrait,
                         printedAt);
    report.clinicHeader(clinic).title(QStringLiteral(" ÖDEME ÇİZELGESİ"));
    report.headerLine(name, ReportFont{11, true})
        .headerLine(QStringLiteral("T.C : ") + patient.TCNo)
        .headerLine(QStringLiteral("TEL : ") + patient.Telefon)
        .headerLine(patient.Adres)
        .headerLine(QStringLiteral("MESLEK : ") + patient.Meslek);
    report
        .columns({{QStringLiteral("AÇIKLAMA"), 3},
                  {QStringLiteral("ÖDEME TİPİ"), 1.2},
                  {QStringLiteral("TARİH"), 1.2},
                  {QStringLiteral("TUTAR"), 1, Qt::AlignRight, true}})
        .shadeRows();
    for (const LedgerPrintRow &row : rows) {
        // Only rows a counter-entry cancelled get the " (İPTAL EDİLDİ)" mark. The counter-entry
        // itself is listed unmarked.
        const QString description = row.description + (row.state == LedgerPrintRow::State::Cancelled
                                                           ? QStringLiteral(" (İPTAL EDİLDİ)")
                                                           : QString());
        // A zero amount is treated like a missing one, so the row prints across the whole width as
        // a note.
        if (!row.amount || *row.amount == Money())
            report.wideRow(description);
        else if (row.state == LedgerPrintRow::State::Standing)
            report.row({description, row.type,
                        row.moment.toString(QStringLiteral("dd.MM.yyyy HH:mm")), *row.amount});
        else // shown, not summed
            report.row({description, row.type,
                        row.moment.toString(QStringLiteral("dd.MM.yyyy HH:mm")),
                        row.amount->toDisplay()});
    }
    report.totals(QStringLiteral("TOPLAM ÖDENEN TUTAR :"));
    return report.build();
}

} // namespace LedgerReport
