/*
 * Builds the two staff lists as report documents through ReportBuilder. Both go through one
 * helper, which sets the page size, the clinic header, the title and a footer with the print time
 * and page number. members and payments then declare their columns and add one row per record in
 * column order. payments also adds a totals row after the rows. Each finishes with build().
 */
#include "StaffReports.h"

#include "core/DateText.h"
#include "db/StaffRepository.h"
#include "reports/ClinicIdentity.h"
#include "reports/ReportBuilder.h"

namespace StaffReports {

namespace {

// The name identifies the report, and the title is the heading printed on it. Both lists share A4
// landscape and the same header and footer.
ReportBuilder list(const ClinicIdentity &clinic, const QString &name, const QString &title,
                   const QDateTime &printedAt)
{
    ReportBuilder report(name, PageSizes::A4Landscape, printedAt);
    report.clinicHeader(clinic).title(title);
    // The footer holds two texts: the print time, and a star followed by ReportDocument's
    // page-number token.
    report.pageFooter(report.printedAtText(), QStringLiteral("* ") + ReportDocument::PageNumber);
    return report;
}

// A missing amount becomes an empty text cell rather than a zero, so an absent value prints as
// blank.
ReportBuilder::Value amount(const std::optional<Money> &money)
{
    return money ? ReportBuilder::Value(*money) : ReportBuilder::Value(QString());
}

} // namespace

ReportDocument members(const ClinicIdentity &clinic, const QList<StaffMember> &members,
                       const QDateTime &printedAt)
{
    ReportBuilder report = list(clinic, QStringLiteral("Personel Listesi"),
                                QStringLiteral("PERSONEL LİSTESİ"), printedAt);
    // The second number is each column's width as ReportBuilder takes it. A "\n" in a title breaks
    // that header cell onto two lines.
    report
        .columns({{QStringLiteral("BAŞLAMA\nTARİHİ"), 1.5},
                  {QStringLiteral("TELEFON\nNUMARASI"), 1.7},
                  {QStringLiteral("PERSONEL ADI"), 1.8},
                  {QStringLiteral("CİNSİYET"), 1.35},
                  {QStringLiteral("T.C NO"), 1.8},
                  {QStringLiteral("DOĞUM\nTARİHİ"), 1.5},
                  {QStringLiteral("SGK NO"), 1.6},
                  {QStringLiteral("VERGİ NO"), 1.6},
                  {QStringLiteral("ÇALIŞMA SAATLERİ"), 1.4},
                  {QStringLiteral("ÖDEME ARALIĞI"), 1.2},
                  {QStringLiteral("E-MAIL"), 1.7},
                  {QStringLiteral("ADRES"), 2}})
        .shadeRows();
    // The twelve values follow the twelve columns one for one, so adding a column means adding its
    // value in the same place. Dates are turned into text by DateText.
    for (const StaffMember &m : members)
        report.row({DateText::toText(m.BaslamaTarihi), m.tel1, m.AdiSoyadi, m.cinsiyet, m.TcNo,
                    DateText::toText(m.DogumTarihi), m.SGKno, m.VergiNo, m.CalismaSaatleri,
                    m.OdemeAraligi, m.mail, m.adres});
    return report.build();
}

ReportDocument payments(const ClinicIdentity &clinic, const QList<StaffPayment> &payments,
                        const QDateTime &printedAt)
{
    ReportBuilder report = list(clinic, QStringLiteral("Personel Ödemeleri"),
                                QStringLiteral("PERSONEL ÖDEMELERİ"), printedAt);
    // The three amount columns are right-aligned and carry a fourth value, true, which no other
    // column gives.
    report
        .columns({{QStringLiteral("PERSONEL ADI"), 1.8},
                  {QStringLiteral("ÖDEME\nTİPİ"), 1.6},
                  {QStringLiteral("ÖDEME\nTARİHİ"), 1},
                  {QStringLiteral("ÖDENEN HESAP"), 1.8},
                  {QStringLiteral("TOPLAM ÖDENEN"), 1.2, Qt::AlignRight, true},
                  {QStringLiteral("KESİNTİ VERGİ"), 1.2, Qt::AlignRight, true},
                  {QStringLiteral("NET ÖDENEN"), 1.2, Qt::AlignRight, true},
                  {QStringLiteral("AÇIKLAMA - NOT"), 2.4}})
        .shadeRows();
    for (const StaffPayment &p : payments)
        report.row({p.PersonelAdi, p.OdemeTuru, DateText::toText(p.OdenenTarih), p.HesapNo,
                    amount(p.ToplamTutar), amount(p.Vergi), amount(p.NetOdenen), p.Not});
    // Called after all rows are added, so the totals line follows the last row.
    report.totals(QStringLiteral("TOPLAM :"));
    return report.build();
}

} // namespace StaffReports
