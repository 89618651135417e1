/*
 * Assembles a ReportDocument from chained calls, with every position and size in millimetres.
 * Header calls append bands to m_header; body calls append to the document's body in call order.
 * columns fixes the table's geometry and zeroes the sums. Each row then adds its summed amounts to
 * both the group and the grand sums, so group footers and totals must follow their rows. build
 * works on a copy: it adds the column-title band and places the header either as the first page's
 * title or as the header of every page.
 */
#include "ReportBuilder.h"

#include "core/TurkishText.h"
#include "reports/ClinicIdentity.h"
#include "reports/ReportFonts.h"

#include <utility>

#include <QFontMetricsF>

#include <algorithm>
#include <numeric>

namespace {

// The logo is a 22 mm square with a 4 mm gap before the text beside it.
constexpr qreal LogoSize = 22;
constexpr qreal LogoGap = 4;
// Padding in millimetres on every side of a table cell, for rows, column titles and sums alike.
constexpr qreal CellPadding = 1;
const ReportFont CellFont{8.5};
const ReportFont ColumnTitleFont{8.5, true};
const ReportFont FooterFont{8};

// A text item exactly one font line tall at the given place, aligned top-left unless told
// otherwise.
ReportItem textItem(qreal x, qreal y, qreal width, const QString &text, const ReportFont &font,
                    Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignTop)
{
    ReportItem item;
    item.x = x;
    item.y = y;
    item.width = width;
    item.height = ReportBuilder::lineHeight(font);
    item.text = text;
    item.font = font;
    item.alignment = alignment;
    return item;
}

qreal textWidthMm(const QString &text, const ReportFont &font)
{
    // The font's advance is in device dots, so it is divided by dots per millimetre to compare
    // with widths in millimetres.
    return QFontMetricsF(ReportFonts::font(font)).horizontalAdvance(text) / ReportFonts::DotsPerMm;
}

// A heading's font, made smaller in half points (down to three quarters of its size) until the
// text fits on one line: a long title or doctor's name keeps to one line where it can.
ReportFont oneLineFont(const QString &text, ReportFont font, qreal width)
{
    // Steps down in half points while the text is too wide. For example, from 13 pt the floor is
    // 9.75, so the smallest size tried is 10 pt. If the text is still too wide at that size, it
    // keeps that size.
    const qreal smallest = font.pointSize * 0.75;
    while (font.pointSize - 0.5 >= smallest && textWidthMm(text, font) > width)
        font.pointSize -= 0.5;
    return font;
}

// Puts the clinic's logo at the left of the band, when there is one; returns where the texts
// beside it start.
qreal addLogo(ReportBand &band, const ClinicIdentity &clinic)
{
    // Without a logo, the texts start at the left edge.
    if (clinic.logo.isNull())
        return 0;
    ReportItem logo;
    logo.width = LogoSize;
    logo.height = LogoSize;
    logo.image = clinic.logo;
    band.items << logo;
    return LogoSize + LogoGap;
}

// A full-width line under what came before.
ReportBand ruleBand(qreal width, qreal space)
{
    // The rule is the bottom edge of an item `space` tall. The band is twice that, so the rule has
    // equal room above and below.
    ReportItem rule;
    rule.width = width;
    rule.height = space;
    rule.frame = ReportEdge::Bottom;
    ReportBand band;
    band.items << rule;
    band.minHeight = space * 2;
    return band;
}

} // namespace

// Sets a default footer with the print moment and the page number and count placeholders. A later
// pageFooter call replaces it.
ReportBuilder::ReportBuilder(const QString &name, const QSizeF &pageSizeMm,
                             const QDateTime &printedAt)
    : m_printedAt(printedAt)
{
    m_document.name = name;
    m_document.pageSize = pageSizeMm;
    pageFooter(printedAtText(), QStringLiteral("Sayfa ") + ReportDocument::PageNumber +
                                    QStringLiteral(" / ") + ReportDocument::PageCount);
}

qreal ReportBuilder::lineHeight(const ReportFont &font, qreal padding)
{
    // The font's line spacing converted from dots to millimetres, plus the padding above and
    // below.
    return ReportFonts::lineSpacing(font) / ReportFonts::DotsPerMm + 2 * padding;
}

QString ReportBuilder::printedAtText() const
{
    return m_printedAt.toString(QStringLiteral("dd.MM.yyyy HH:mm"));
}

ReportBuilder &ReportBuilder::clinicHeader(const ClinicIdentity &clinic)
{
    // The print stamp gets its measured width plus a gap at the right. The headline shrinks to fit
    // between the logo and the stamp, and the profession line sits directly under it.
    const qreal width = contentWidth();
    const qreal stampWidth = textWidthMm(printedAtText(), FooterFont) + LogoGap;
    ReportBand band;
    const qreal textX = addLogo(band, clinic);
    const qreal textWidth = width - textX - stampWidth;
    const ReportItem headline =
        textItem(textX, 1, textWidth, clinic.headline(),
                 oneLineFont(clinic.headline(), ReportFont{13, true}, textWidth));
    band.items << headline;
    band.items << textItem(textX, headline.y + headline.height, textWidth, clinic.MESLEK_ADI,
                           ReportFont{10});
    band.items << textItem(width - stampWidth, 1, stampWidth, printedAtText(), FooterFont,
                           Qt::AlignRight | Qt::AlignTop);
    m_header << band << ruleBand(width, 1.5);
    return *this;
}

ReportBuilder &ReportBuilder::documentHeader(const ClinicIdentity &clinic)
{
    return identityHeader(clinic, false, true);
}

ReportBuilder &ReportBuilder::doctorHeader(const ClinicIdentity &clinic)
{
    return identityHeader(clinic, true, false);
}

ReportBuilder &ReportBuilder::identityHeader(const ClinicIdentity &clinic, bool allCapitals,
                                             bool withContact)
{
    const qreal width = contentWidth();
    // The contact column is 40% of the width, capped at 65 mm. For example, a width of 190 gives
    // 65 mm and a width of 128 gives 51.2 mm. Without contact details the identity texts take the
    // whole width beside the logo.
    const qreal contactWidth = withContact ? std::min<qreal>(65, width * 0.4) : 0;
    ReportBand band;
    const qreal textX = addLogo(band, clinic);
    const qreal textWidth = width - textX - contactWidth - (withContact ? LogoGap : 0);
    // UNVAN is always uppercased. The doctor's name and profession are uppercased only for the
    // doctor header.
    const auto capitals = [allCapitals](const QString &text) {
        return allCapitals ? TurkishText::toUpper(text) : text;
    };
    qreal y = 0;
    const QList<std::pair<QString, ReportFont>> identity = {
        {TurkishText::toUpper(clinic.UNVAN), ReportFont{12, true}},
        {capitals(clinic.DOKTOR_ADI), ReportFont{10.5, true}},
        {capitals(clinic.MESLEK_ADI), ReportFont{9.5}},
    };
    for (const auto &[text, font] : identity) {
        band.items << textItem(textX, y, textWidth, text, oneLineFont(text, font, textWidth));
        y += band.items.last().height;
    }
    // The contact column restarts at the top, so it sits beside the identity lines rather than
    // below them.
    y = 0;
    if (withContact)
        for (const QString &text : {clinic.ADRES, clinic.TELEFON, clinic.WEBSITE}) {
            band.items << textItem(width - contactWidth, y, contactWidth, text, ReportFont{8},
                                   Qt::AlignRight | Qt::AlignTop);
            y += band.items.last().height;
        }
    m_header << band << ruleBand(width, 1.5);
    return *this;
}

// A centred 14 pt bold line with 2 mm above and below. It belongs to the header, so it moves with
// the header in build.
ReportBuilder &ReportBuilder::title(const QString &text)
{
    ReportBand band;
    ReportItem item =
        textItem(0, 2, contentWidth(), text, ReportFont{14, true}, Qt::AlignHCenter | Qt::AlignTop);
    band.items << item;
    band.minHeight = item.y + item.height + 2;
    m_header << band;
    return *this;
}

ReportBuilder &ReportBuilder::repeatHeaderOnEveryPage()
{
    m_headerOnEveryPage = true;
    return *this;
}

ReportBuilder &ReportBuilder::columns(const QList<Column> &columns)
{
    m_columns = columns;
    m_columnX.clear();
    m_columnWidth.clear();
    // Column widths are shares of the content width by weight. For example, weights 1, 1.2, 2.4, 3
    // and 1.6 total 9.2, so a 1.2 column gets about 13% of the width. Calling this again also
    // discards any sums gathered so far.
    const qreal totalWeight =
        std::accumulate(columns.begin(), columns.end(), qreal(0),
                        [](qreal sum, const Column &column) { return sum + column.weight; });
    qreal x = 0;
    for (const Column &column : columns) {
        const qreal width = contentWidth() * column.weight / totalWeight;
        m_columnX << x;
        m_columnWidth << width;
        x += width;
    }
    m_groupSums = QList<Money>(columns.size());
    m_totalSums = QList<Money>(columns.size());
    return *this;
}

ReportBuilder &ReportBuilder::shadeRows()
{
    m_document.rowShading = true;
    return *this;
}

ReportBuilder &ReportBuilder::row(const QList<Value> &cells)
{
    ReportBand band;
    band.kind = BandKind::Detail;
    band.items.reserve(m_columns.size());
    for (qsizetype c = 0; c < m_columns.size(); ++c) {
        // Missing cells print empty; cells beyond the column count are ignored.
        const Value value = c < cells.size() ? cells[c] : Value(QString());
        ReportItem item = textItem(m_columnX[c], 0, m_columnWidth[c], value.text(), CellFont,
                                   m_columns[c].alignment | Qt::AlignVCenter);
        item.padding = CellPadding;
        item.height = lineHeight(CellFont, CellPadding);
        item.stretchToBand = true;
        band.items << std::move(item);
        // Only a summed column whose value carries an amount adds to the sums. Text values are
        // shown but not added.
        if (m_columns[c].summed && value.amount()) {
            m_groupSums[c] += *value.amount();
            m_totalSums[c] += *value.amount();
        }
    }
    m_document.body << std::move(band);
    return *this;
}

// A full-width detail row that adds nothing to any sum.
ReportBuilder &ReportBuilder::wideRow(const QString &text)
{
    ReportBand band;
    band.kind = BandKind::Detail;
    ReportItem item =
        textItem(0, 0, contentWidth(), text, CellFont, Qt::AlignLeft | Qt::AlignVCenter);
    item.padding = CellPadding;
    item.height = lineHeight(CellFont, CellPadding);
    item.stretchToBand = true;
    band.items << item;
    m_document.body << band;
    return *this;
}

ReportBuilder &ReportBuilder::beginGroup(const QStringList &headerLines,
                                         const QList<QColor> &colours)
{
    ReportBand band;
    band.kind = BandKind::GroupHeader;
    // Kept with the next band so a group header never ends a page on its own, and marked to repeat
    // when the group runs onto a new page.
    band.keepWithNext = true;
    band.repeatOnNewPage = true;
    qreal y = 1.5;
    for (qsizetype i = 0; i < headerLines.size(); ++i) {
        band.items << textItem(0, y, contentWidth(), headerLines[i], ReportFont{9.5, true});
        // Colours are taken by line index; lines without a colour are black.
        band.items.last().color = colours.value(i, Qt::black);
        y += band.items.last().height;
    }
    band.minHeight = y;
    m_document.body << band;
    // Group sums start from zero here, so rows added before the group never count in its footer.
    std::fill(m_groupSums.begin(), m_groupSums.end(), Money());
    return *this;
}

ReportBuilder &ReportBuilder::endGroup(const QString &label, const QList<Sum> &more)
{
    addSums(BandKind::GroupFooter, label, m_groupSums, more);
    // Cleared again after the footer, so the next group starts from zero even if rows come before
    // its beginGroup.
    std::fill(m_groupSums.begin(), m_groupSums.end(), Money());
    return *this;
}

ReportBuilder &ReportBuilder::totals(const QString &label, const QList<Sum> &more)
{
    // The grand sums are not cleared, so a second totals call would repeat the same figures.
    addSums(BandKind::Summary, label, m_totalSums, more);
    return *this;
}

void ReportBuilder::keepLastRowWithNext()
{
    // Only when the body ends in a detail row is that row tied to the sums band, so a sums band
    // never starts a page without at least its last row.
    if (!m_document.body.isEmpty() && m_document.body.last().kind == BandKind::Detail)
        m_document.body.last().keepWithNext = true;
}

ReportBand ReportBuilder::sumsBand(BandKind kind, const QString &label,
                                   const QList<Money> &sums) const
{
    QStringList texts;
    for (qsizetype c = 0; c < m_columns.size(); ++c)
        texts << (m_columns[c].summed ? sums[c].toDisplay() : QString());
    ReportBand band = amountsBand(kind, label, texts);
    for (ReportItem &item : band.items)
        item.frame = ReportEdge::Top;
    return band;
}

ReportBand ReportBuilder::amountsBand(BandKind kind, const QString &label,
                                      const QStringList &texts) const
{
    const ReportFont font{8.5, true};
    ReportBand band;
    band.kind = kind;
    const auto firstSummed = std::find_if(m_columns.begin(), m_columns.end(),
                                          [](const Column &column) { return column.summed; });
    // The index of the first summed column, or the column count when no column is summed.
    const qsizetype first = firstSummed - m_columns.begin();
    if (first == m_columns.size()) {
        // With no summed column, only the label prints, across the full width, or the band stays
        // empty when the label is empty.
        if (!label.isEmpty())
            band.items << textItem(0, 0, contentWidth(), label, font);
        return band;
    }
    // The caption spans from the left edge to where the first summed column starts and is
    // right-aligned, so it ends next to the first amount.
    ReportItem caption =
        textItem(0, 0, m_columnX[first], label, font, Qt::AlignRight | Qt::AlignVCenter);
    caption.stretchToBand = true;
    band.items << caption;
    for (qsizetype c = first; c < m_columns.size(); ++c) {
        // Columns without a text print blank.
        ReportItem amount = textItem(m_columnX[c], 0, m_columnWidth[c], texts.value(c), font,
                                     m_columns[c].alignment | Qt::AlignVCenter);
        amount.padding = CellPadding;
        amount.stretchToBand = true;
        band.items << amount;
    }
    return band;
}

void ReportBuilder::addSums(BandKind kind, const QString &label, const QList<Money> &sums,
                            const QList<Sum> &more)
{
    // Each extra sum gets its own band with its amount under the first summed column. The band
    // before it is marked to keep with it, so all the sum lines stay together. These extra bands
    // have no top rule.
    keepLastRowWithNext();
    m_document.body << sumsBand(kind, label, sums);
    const auto firstSummed = std::find_if(m_columns.begin(), m_columns.end(),
                                          [](const Column &column) { return column.summed; });
    for (const Sum &sum : more) {
        m_document.body.last().keepWithNext = true;
        QStringList texts(m_columns.size());
        if (firstSummed != m_columns.end())
            texts[firstSummed - m_columns.begin()] = sum.amount.toDisplay();
        m_document.body << amountsBand(kind, sum.label, texts);
    }
}

ReportBuilder &ReportBuilder::field(const QString &caption, const QString &value)
{
    // A 45 mm bold caption, with the value filling the rest of the width.
    const qreal captionWidth = 45;
    ReportBand band;
    band.items << textItem(0, 0, captionWidth, caption, ReportFont{9.5, true});
    band.items << textItem(captionWidth, 0, contentWidth() - captionWidth, value, ReportFont{9.5});
    m_document.body << band;
    return *this;
}

ReportBuilder &ReportBuilder::heading(const QString &text)
{
    ReportBand band;
    // Kept with what follows, with 2.5 mm above the text, an underline, and 1 mm below it.
    band.keepWithNext = true;
    ReportItem item = textItem(0, 2.5, contentWidth(), text, ReportFont{11, true});
    item.frame = ReportEdge::Bottom;
    band.items << item;
    band.minHeight = item.y + item.height + 1;
    m_document.body << band;
    return *this;
}

ReportBuilder &ReportBuilder::paragraph(const QString &text)
{
    ReportBand band;
    band.items << textItem(0, 0, contentWidth(), text, ReportFont{9.5});
    m_document.body << band;
    return *this;
}

ReportBuilder &ReportBuilder::line(const QString &text, Qt::Alignment alignment,
                                   const ReportFont &font)
{
    m_document.body << lineBand(text, alignment, font);
    return *this;
}

ReportBuilder &ReportBuilder::headerLine(const QString &text, const ReportFont &font)
{
    m_header << lineBand(text, Qt::AlignLeft, font);
    return *this;
}

ReportBand ReportBuilder::lineBand(const QString &text, Qt::Alignment alignment,
                                   const ReportFont &font) const
{
    ReportBand band;
    band.items << textItem(0, 0, contentWidth(), text, font, alignment | Qt::AlignTop);
    return band;
}

ReportBuilder &ReportBuilder::drawing(std::shared_ptr<const ReportDrawing> drawing, qreal heightMm)
{
    ReportItem item;
    item.width = contentWidth();
    item.height = heightMm;
    item.drawing = std::move(drawing);
    ReportBand band;
    band.items << item;
    // The band is at least as tall as the drawing, which fills the content width.
    band.minHeight = heightMm;
    m_document.body << band;
    return *this;
}

ReportBuilder &ReportBuilder::spacer(qreal heightMm)
{
    ReportBand band;
    band.minHeight = heightMm;
    m_document.body << band;
    return *this;
}

ReportBuilder &ReportBuilder::band(const ReportBand &band)
{
    m_document.body << band;
    return *this;
}

ReportBuilder &ReportBuilder::pageFooter(const QString &left, const QString &right)
{
    const qreal width = contentWidth();
    // The footer's two halves each take half the width and are ruled on top. Assigning the footer
    // list replaces any earlier footer.
    const qreal gap = 2; // between the last row and the footer's line
    ReportBand band;
    ReportItem leftItem = textItem(0, gap, width / 2, left, FooterFont);
    leftItem.frame = ReportEdge::Top;
    ReportItem rightItem =
        textItem(width / 2, gap, width / 2, right, FooterFont, Qt::AlignRight | Qt::AlignTop);
    rightItem.frame = ReportEdge::Top;
    band.items << leftItem << rightItem;
    m_document.pageFooter = {band};
    return *this;
}

ReportDocument ReportBuilder::build() const
{
    // Works on a copy, so build is const and leaves the builder unchanged.
    ReportDocument document = m_document;
    QList<ReportBand> top = m_header;
    QList<ReportBand> columnTitles;
    if (!m_columns.isEmpty()) {
        ReportBand band;
        band.kind = BandKind::PageHeader;
        for (qsizetype c = 0; c < m_columns.size(); ++c) {
            ReportItem item = textItem(m_columnX[c], 0, m_columnWidth[c], m_columns[c].title,
                                       ColumnTitleFont, m_columns[c].alignment | Qt::AlignBottom);
            item.padding = CellPadding;
            item.height = lineHeight(ColumnTitleFont, CellPadding);
            item.stretchToBand = true;
            item.frame = ReportEdge::Top | ReportEdge::Bottom;
            band.items << item;
        }
        columnTitles << band;
    }
    // With the flag set, the header and the column titles go into every page's header together.
    // Otherwise the header is the first page's title and only the column titles go into the page
    // header.
    if (m_headerOnEveryPage) {
        document.pageHeader = top + columnTitles;
    } else {
        document.title = top;
        document.pageHeader = columnTitles;
    }
    return document;
}
