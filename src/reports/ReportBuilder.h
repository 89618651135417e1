#pragma once

#include "core/Money.h"
#include "reports/ReportDocument.h"

#include <QDateTime>
#include <QStringList>

#include <optional>

struct ClinicIdentity;

// Writes a report as a short list of calls, top to bottom:
//
//     ReportBuilder report(QStringLiteral("Giderler"), PageSizes::A4Portrait, clock.now());
//     report.clinicHeader(ClinicIdentity::load(db)).title(QStringLiteral("GİDERLER LİSTESİ"));
//     report.columns({{QStringLiteral("TARİH"), 1}, {QStringLiteral("TUTAR"), 1,
//                     Qt::AlignRight, true}, {QStringLiteral("GİDERİN NE OLDUĞU"), 3}});
//     for (const Expense &e : expenses)
//         report.row({DateText::toText(e.Tarih), e.Miktar, e.GiderAdi});
//     report.totals(QStringLiteral("TOPLAM TUTAR:"));
//     ReportPreviewDialog::preview(report.build(), ctx.choosers(), ctx.prompter(), this);
//
// Rows may be grouped (beginGroup ... endGroup); amounts of summed columns are added up for
// the group footers and the totals. Documents that are not lists use field, heading and
// paragraph. Every page ends with the print date and time and "Sayfa i / n" unless
// pageFooter says otherwise.
class ReportBuilder
{
public:
    struct Column
    {
        QString title;    // "\n" makes a two-line title
        qreal weight = 1; // share of the page width
        Qt::Alignment alignment = Qt::AlignLeft;
        bool summed = false; // its amounts are added up for group footers and totals
    };

    // A cell of a row: a text, or an amount shown in money format.
    class Value
    {
    public:
        Value(const QString &text)
            : m_text(text)
        {
        }
        Value(const char *text)
            : m_text(QString::fromUtf8(text))
        {
        }
        Value(Money amount)
            : m_text(amount.toDisplay())
            , m_amount(amount)
        {
        }
        const QString &text() const { return m_text; }
        const std::optional<Money> &amount() const { return m_amount; }

    private:
        QString m_text;
        std::optional<Money> m_amount;
    };

    ReportBuilder(const QString &name, const QSizeF &pageSizeMm, const QDateTime &printedAt);

    // Header of lists and summaries: the logo, "UNVAN DOKTOR_ADI", MESLEK_ADI under it, and the
    // print date and time at the right.
    ReportBuilder &clinicHeader(const ClinicIdentity &clinic);
    // Header of medical documents: the logo, UNVAN in capitals, DOKTOR_ADI, MESLEK_ADI, and
    // ADRES, TELEFON and WEBSITE at the right.
    ReportBuilder &documentHeader(const ClinicIdentity &clinic);
    // Header of prescriptions: the logo, and UNVAN, DOKTOR_ADI and MESLEK_ADI in capitals (the
    // clinic's address goes in the page footer).
    ReportBuilder &doctorHeader(const ClinicIdentity &clinic);
    // The report's title, centred under the header.
    ReportBuilder &title(const QString &text);
    // Prints the header and title on every page instead of the first page only.
    ReportBuilder &repeatHeaderOnEveryPage();

    // Column titles, printed at the top of every page; the rows follow them.
    ReportBuilder &columns(const QList<Column> &columns);
    // Grey background on every second row, counting from 1.
    ReportBuilder &shadeRows();
    ReportBuilder &row(const QList<Value> &cells);
    // A row whose one text takes the width of every column (a note among the rows).
    ReportBuilder &wideRow(const QString &text);
    // An amount printed under the sums with its own label, in the first summed column.
    struct Sum
    {
        QString label;
        Money amount;
    };

    // Opens a group with its header lines (in the given colours, black where none is given);
    // they are repeated on each page the group goes on.
    ReportBuilder &beginGroup(const QStringList &headerLines, const QList<QColor> &colours = {});
    // Closes the group: the label and the group's sums of the summed columns, then the more
    // amounts, kept on the page of the group's last row.
    ReportBuilder &endGroup(const QString &label, const QList<Sum> &more = {});
    // The report footer: the label and the sums of the summed columns over the whole report,
    // then the more amounts.
    ReportBuilder &totals(const QString &label, const QList<Sum> &more = {});

    // A caption with its value on one line, the value wrapping beside the caption.
    ReportBuilder &field(const QString &caption, const QString &value);
    // A section heading, kept with what follows it.
    ReportBuilder &heading(const QString &text);
    // A running text of any length; it goes on over as many pages as it needs.
    ReportBuilder &paragraph(const QString &text);
    ReportBuilder &line(const QString &text, Qt::Alignment alignment = Qt::AlignLeft,
                        const ReportFont &font = {});
    // A line of the header, under the title and above the column titles.
    ReportBuilder &headerLine(const QString &text, const ReportFont &font = {});
    ReportBuilder &spacer(qreal heightMm);
    // A drawing the width of the page, heightMm tall, kept on one page.
    ReportBuilder &drawing(std::shared_ptr<const ReportDrawing> drawing, qreal heightMm);
    // Any other band, placed in the flow as it is.
    ReportBuilder &band(const ReportBand &band);

    // Replaces the page footer. Texts may hold ReportDocument::PageNumber and PageCount.
    ReportBuilder &pageFooter(const QString &left, const QString &right);

    // The print moment as the reports show it: "dd.MM.yyyy HH:mm".
    QString printedAtText() const;
    qreal contentWidth() const { return m_document.contentWidth(); }
    // The height of one line of text in that font, frame padding included.
    static qreal lineHeight(const ReportFont &font, qreal padding = ReportItem().padding);

    ReportDocument build() const;

private:
    ReportBuilder &identityHeader(const ClinicIdentity &clinic, bool allCapitals, bool withContact);
    ReportBand lineBand(const QString &text, Qt::Alignment alignment, const ReportFont &font) const;
    ReportBand sumsBand(BandKind kind, const QString &label, const QList<Money> &sums) const;
    ReportBand amountsBand(BandKind kind, const QString &label, const QStringList &texts) const;
    void addSums(BandKind kind, const QString &label, const QList<Money> &sums,
                 const QList<Sum> &more);
    void keepLastRowWithNext();

    ReportDocument m_document;
    QDateTime m_printedAt;
    QList<ReportBand> m_header;
    bool m_headerOnEveryPage = false;
    QList<Column> m_columns;
    QList<qreal> m_columnX;
    QList<qreal> m_columnWidth;
    QList<Money> m_groupSums;
    QList<Money> m_totalSums;
};
