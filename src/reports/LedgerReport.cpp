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
        if (!row.amount || *row.amount == Money())
            report.wideRow(row.description);
        else
            report.row({row.description, row.type,
                        row.moment.toString(QStringLiteral("dd.MM.yyyy HH:mm")), *row.amount});
    }
    report.totals(QStringLiteral("TOPLAM ÖDENEN TUTAR :"));
    return report.build();
}

} // namespace LedgerReport
