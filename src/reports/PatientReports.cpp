/*
 * Builds two reports over the listed patients. list prints one numbered row per patient. payments
 * walks the patients, adds every patient's outstanding balance to a grand figure, and for each
 * patient with ledger entries opens a group, lists the payment entries, and closes it with the
 * paid sum and the balance. The builder clears its group sums at both beginGroup and endGroup
 * while its grand sums keep growing. As a result each group footer shows only that patient's
 * standing payments, and the final totals cover all patients.
 */
#include "PatientReports.h"

#include "core/AgeText.h"
#include "core/DateText.h"
#include "reports/ClinicIdentity.h"
#include "reports/ReportBuilder.h"

namespace PatientReports {

namespace {

// The charge line's colours: lime while something is still owed, red once it is paid.
const QColor Owing(0, 255, 0);
const QColor Settled(Qt::red);
// After what a counter-entry cancelled.
const QString Cancelled = QStringLiteral(" (İPTAL EDİLDİ)");

QString fullName(const ListedPatient &patient)
{
    return patient.Adi + u' ' + patient.Soyadi;
}

} // namespace

ReportDocument list(const ClinicIdentity &clinic, const QList<ListedPatient> &patients,
                    const QDateTime &printedAt)
{
    ReportBuilder report(QStringLiteral("Hasta Listesi"), PageSizes::A4Portrait, printedAt);
    report.clinicHeader(clinic).title(QStringLiteral("HASTALAR"));
    report
        .columns({{QStringLiteral("#"), 0.75, Qt::AlignRight},
                  {QStringLiteral("Adı Soyadı"), 2.2},
                  {QStringLiteral("TC Kimlik No"), 1.4},
                  {QStringLiteral("Doğum Tarihi"), 1.2},
                  {QStringLiteral("Meslek"), 1.3},
                  {QStringLiteral("Telefonu"), 1.4},
                  {QStringLiteral("Adres"), 2.75}})
        .shadeRows();
    // Row numbers start at 1 and follow the order of the given list.
    int line = 0;
    for (const ListedPatient &p : patients)
        report.row({QString::number(++line), fullName(p), p.TCNo, DateText::toText(p.DogumTarihi),
                    p.Meslek, p.Telefon, p.Adres});
    return report.build();
}

ReportDocument payments(const ClinicIdentity &clinic, const QList<ListedPatient> &patients,
                        const QHash<qint64, QList<LedgerEntry>> &ledgers,
                        const QDateTime &printedAt)
{
    ReportBuilder report(QStringLiteral("Tüm Hastalar Ödeme Çizelgesi"), PageSizes::A4Portrait,
                         printedAt);
    report.clinicHeader(clinic).title(QStringLiteral("TÜM HASTALAR ÖDEME ÇİZELGESİ"));
    report
        .columns({{QStringLiteral("AÇIKLAMA"), 3},
                  {QStringLiteral("ÖDEME TİPİ"), 1.4},
                  {QStringLiteral("TARİH"), 1.4},
                  {QStringLiteral("TUTAR"), 1.2, Qt::AlignRight, true}})
        .shadeRows();
    Money outstanding;
    const QDate today = printedAt.date();
    for (const ListedPatient &p : patients) {
        // Added before the skip below, so patients with no ledger entries still count in the grand
        // outstanding total.
        outstanding += p.BEKLEYENODEME;
        const auto entries = ledgers.constFind(p.no);
        if (entries == ledgers.cend() || entries->isEmpty())
            continue;
        // Only entries without an ISLEM_ADI, that is payments rather than charges, and only
        // standing ones count here. This figure only picks the charge line's colour; the footer's
        // paid sum comes from the builder.
        Money paid;
        for (const LedgerEntry &entry : *entries)
            if (entry.ISLEM_ADI.isEmpty() && entry.standing())
                paid += entry.TUTAR;
        // The first entry is taken as the patient's charge when it has an ISLEM_ADI. Otherwise the
        // İŞLEM and TUTAR fields are left blank.
        const LedgerEntry &first = entries->first();
        const bool charge = !first.ISLEM_ADI.isEmpty();
        // The name line is black. The charge line is lime when the balance less what was paid is
        // above zero, else red. For example, a balance of 1000 with 400 paid leaves 600 and shows
        // lime; 1000 paid leaves 0 and shows red.
        report.beginGroup(
            {QStringLiteral("ADI : %1    YAŞ : %2    T.C. : %3    TEL. : %4")
                 .arg(fullName(p), AgeText::between(p.DogumTarihi, today).trimmed(), p.TCNo,
                      p.Telefon),
             QStringLiteral("İŞLEM : %1    TUTAR : %2")
                 .arg(charge ? first.ISLEM_ADI + (first.cancelled ? Cancelled : QString())
                             : QString(),
                      charge ? first.TUTAR.toDisplay() : QString())},
            {Qt::black, p.BEKLEYENODEME - paid > Money() ? Owing : Settled});
        for (const LedgerEntry &entry : *entries) {
            // Charges and their notes are listed by the ledger itself, not here.
            if (entry.ODEME_TURU.isEmpty())
                continue;
            // A cancelled payment and its counter-entry show their amounts, outside the sums.
            const QString moment = entry.TARIH.toString(QStringLiteral("dd.MM.yyyy HH:mm"));
            // Standing payments pass their Money, so the builder adds them to both the group and
            // the grand sum. Cancelled entries and counter-entries pass text, so they are not
            // added.
            if (entry.standing())
                report.row({entry.ACIKLAMA, entry.ODEME_TURU, moment, entry.TUTAR});
            else
                report.row({entry.ACIKLAMA + (entry.cancelled ? Cancelled : QString()),
                            entry.ODEME_TURU, moment, entry.TUTAR.toDisplay()});
        }
        // The extra sum puts the patient's balance under the first summed column, TUTAR, in its
        // own band kept with the paid line.
        report.endGroup(QStringLiteral("TOPLAM ÖDENEN TUTAR :"),
                        {{QStringLiteral("TOPLAM BEKLEYEN TUTAR :"), p.BEKLEYENODEME}});
    }
    // The grand paid figure is the builder's running total of all standing payments. The grand
    // outstanding figure is the sum gathered in the loop.
    report.totals(QStringLiteral("GENEL TOPLAM ÖDENEN TUTAR :"),
                  {{QStringLiteral("GENEL TOPLAM BEKLEYEN TUTAR :"), outstanding}});
    return report.build();
}

} // namespace PatientReports
