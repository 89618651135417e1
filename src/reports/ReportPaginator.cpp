#include "ReportPaginator.h"

#include "reports/ReportFonts.h"

#include <QFontMetricsF>
#include <QTextLayout>

#include <algorithm>
#include <numeric>
#include <utility>

namespace {

constexpr qreal Epsilon = 0.001;

// Stands in for the page numbers while the number of pages is not known yet.
constexpr int WidestPageNumber = 9999;

// How much of a band that goes on over pages must follow the band kept with it.
constexpr qreal SplitStart = 12;

bool overlapHorizontally(const ReportItem &a, const ReportItem &b)
{
    return a.x < b.x + b.width - Epsilon && b.x < a.x + a.width - Epsilon;
}

} // namespace

QString PlacedBand::text() const
{
    QStringList texts;
    for (const PlacedItem &placed : items)
        if (!placed.item.text.isEmpty())
            texts << placed.item.text;
    return texts.join(QStringLiteral(" | "));
}

PaginatedReport ReportPaginator::paginate(const ReportDocument &document)
{
    ReportPaginator paginator(document);
    paginator.run();
    return std::move(paginator.m_result);
}

ReportPaginator::ReportPaginator(const ReportDocument &document)
    : m_document(document)
{
    m_result.name = document.name;
    m_result.pageSize = document.pageSize;
}

ReportPaginator::MeasuredItem ReportPaginator::measureText(const ReportItem &item) const
{
    MeasuredItem measured;
    const quint64 fontKey = ReportFonts::key(item.font);
    auto known = m_metrics.constFind(fontKey);
    if (known == m_metrics.cend())
        known = m_metrics.insert(fontKey, QFontMetricsF(ReportFonts::font(item.font)));
    const QFontMetricsF &metrics = *known;
    measured.lineHeight = metrics.lineSpacing() / ReportFonts::DotsPerMm;
    measured.ascent = metrics.ascent() / ReportFonts::DotsPerMm;
    if (item.text.isEmpty() || !item.image.isNull())
        return measured;

    const qreal width = std::max<qreal>(0, item.width - 2 * item.padding) * ReportFonts::DotsPerMm;
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    int offset = 0;
    for (QString paragraph : item.text.split(u'\n')) {
        const int length = int(paragraph.size());
        if (paragraph.endsWith(u'\r'))
            paragraph.chop(1);
        const qreal advance = paragraph.isEmpty() ? 0 : metrics.horizontalAdvance(paragraph);
        if (paragraph.isEmpty()) {
            measured.lines.append({QString(), offset, 0});
        } else if (advance <= width) {
            // Most cells of a list fit on their line: no line breaking to lay out.
            measured.lines.append({paragraph, offset, advance / ReportFonts::DotsPerMm});
        } else {
            QTextLayout layout(paragraph, ReportFonts::font(item.font));
            layout.setTextOption(option);
            layout.beginLayout();
            for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
                line.setLineWidth(width);
                measured.lines.append({paragraph.mid(line.textStart(), line.textLength()),
                                       offset + line.textStart(),
                                       line.naturalTextWidth() / ReportFonts::DotsPerMm});
            }
            layout.endLayout();
        }
        offset += length + 1;
    }
    return measured;
}

ReportPaginator::MeasuredBand ReportPaginator::measure(const ReportBand &band) const
{
    const auto &items = band.items;
    MeasuredBand measured;
    measured.items.resize(items.size());
    QList<qsizetype> order(items.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(),
                     [&](qsizetype a, qsizetype b) { return items[a].y < items[b].y; });

    // An item that grows pushes down what lies below it by as much as it grew.
    QList<qreal> shift(items.size(), 0);
    QList<qreal> growth(items.size(), 0);
    for (qsizetype n = 0; n < order.size(); ++n) {
        const qsizetype i = order[n];
        const ReportItem &item = items[i];
        for (qsizetype m = 0; m < n; ++m) {
            const qsizetype j = order[m];
            if (items[j].y + items[j].height <= item.y + Epsilon &&
                overlapHorizontally(items[j], item))
                shift[i] = std::max(shift[i], shift[j] + growth[j]);
        }
        MeasuredItem &result = measured.items[i];
        result = measureText(item);
        const qreal textHeight =
            result.lines.isEmpty() ? 0 : result.lines.size() * result.lineHeight + 2 * item.padding;
        result.height = std::max(item.height, textHeight);
        result.top = item.y + shift[i];
        growth[i] = result.height - item.height;
        measured.height = std::max(measured.height, result.top + result.height);
    }
    measured.height = std::max(measured.height, band.minHeight);
    return measured;
}

std::pair<ReportBand, ReportBand> ReportPaginator::split(const ReportBand &band,
                                                         const MeasuredBand &measured, qreal cut)
{
    // Both parts get their items at their measured places and sizes, so nothing shifts twice.
    ReportBand first = band;
    ReportBand rest = band;
    first.items.clear();
    rest.items.clear();
    first.minHeight = cut;
    first.keepWithNext = false;
    rest.minHeight = 0;

    QList<ReportItem> cutItems;
    QList<ReportItem> movedItems;
    for (qsizetype i = 0; i < band.items.size(); ++i) {
        const MeasuredItem &m = measured.items[i];
        ReportItem item = band.items[i];
        item.y = m.top;
        item.height = m.height;
        if (m.top + m.height <= cut + Epsilon) {
            first.items << item;
        } else if (m.top >= cut - Epsilon) {
            item.y = m.top - cut;
            rest.items << item;
        } else if (m.lines.isEmpty()) {
            // A picture or an empty box is not cut: it goes on with the rest.
            item.y = 0;
            movedItems << item;
        } else {
            const int fitting =
                std::clamp(int((cut - m.top - 2 * item.padding + Epsilon) / m.lineHeight), 1,
                           int(m.lines.size()));
            ReportItem head = item;
            head.height = cut - m.top;
            if (fitting < m.lines.size()) {
                const int splitAt = m.lines[fitting].start;
                head.text = item.text.left(splitAt);
                while (head.text.endsWith(u'\n') || head.text.endsWith(u'\r'))
                    head.text.chop(1);
                ReportItem tail = item;
                tail.text = item.text.mid(splitAt);
                tail.y = 0;
                tail.height = (m.lines.size() - fitting) * m.lineHeight + 2 * item.padding;
                rest.items << tail;
            }
            cutItems << head;
        }
    }
    // The first part always takes something, so even a band taller than any page comes to an end.
    if (first.items.isEmpty() && cutItems.isEmpty())
        cutItems = std::exchange(movedItems, {});
    first.items << cutItems;
    rest.items << movedItems;
    return {first, rest};
}

PlacedBand ReportPaginator::place(const ReportBand &band, const MeasuredBand &measured, qreal top,
                                  BandKind kind) const
{
    const qreal left = m_document.margins.left();
    PlacedBand placed;
    placed.kind = kind;
    placed.rect = QRectF(left, top, m_document.contentWidth(), measured.height);
    placed.rowNumber = kind == BandKind::Detail ? m_rowNumber : 0;
    const bool shaded = m_document.rowShading && kind == BandKind::Detail && m_rowNumber % 2 == 0;

    for (qsizetype i = 0; i < band.items.size(); ++i) {
        const MeasuredItem &m = measured.items[i];
        PlacedItem out;
        out.item = band.items[i];
        if (shaded && !out.item.background.isValid())
            out.item.background = ReportDocument::ShadeColor;
        const qreal height = out.item.stretchToBand ? measured.height - m.top : m.height;
        out.rect = QRectF(left + out.item.x, top + m.top, out.item.width, height);
        const Qt::Alignment align = out.item.alignment;

        if (!out.item.image.isNull()) {
            QSizeF size = out.item.image.size();
            size.scale(out.rect.size(), Qt::KeepAspectRatio);
            qreal x = out.rect.left();
            if (align & Qt::AlignHCenter)
                x += (out.rect.width() - size.width()) / 2;
            else if (align & Qt::AlignRight)
                x = out.rect.right() - size.width();
            out.imageRect = QRectF(QPointF(x, out.rect.top()), size);
        }

        const qreal padding = out.item.padding;
        const qreal textHeight = m.lines.size() * m.lineHeight;
        const qreal inner = out.rect.height() - 2 * padding;
        qreal y = out.rect.top() + padding;
        if (align & Qt::AlignVCenter)
            y += (inner - textHeight) / 2;
        else if (align & Qt::AlignBottom)
            y += inner - textHeight;
        for (const Line &line : m.lines) {
            qreal x = out.rect.left() + padding;
            if (align & Qt::AlignHCenter)
                x = out.rect.left() + (out.rect.width() - line.width) / 2;
            else if (align & Qt::AlignRight)
                x = out.rect.right() - padding - line.width;
            if (!line.text.isEmpty())
                out.lines.append({line.text, QPointF(x, y + m.ascent)});
            y += m.lineHeight;
        }
        placed.items << out;
    }
    return placed;
}

void ReportPaginator::startPage()
{
    ReportPage page;
    page.number = int(m_result.pages.size()) + 1;
    m_y = m_document.margins.top();
    const auto placeOne = [&](const ReportBand &band, BandKind kind) {
        const MeasuredBand measured = measure(band);
        page.bands << place(band, measured, m_y, kind);
        m_y += measured.height;
    };
    if (page.number == 1)
        for (const ReportBand &band : m_document.title)
            placeOne(band, BandKind::Title);
    for (const ReportBand &band : m_document.pageHeader)
        placeOne(band, BandKind::PageHeader);
    for (const ReportBand *group : std::as_const(m_openGroups))
        if (group->repeatOnNewPage)
            placeOne(*group, BandKind::GroupHeader);
    m_bodyTop = m_y;
    m_result.pages << page;
}

void ReportPaginator::placeFlowing(const ReportBand &band)
{
    ReportBand piece = band;
    for (;;) {
        const MeasuredBand measured = measure(piece);
        if (m_y + measured.height <= m_bottom + Epsilon) {
            m_result.pages.last().bands << place(piece, measured, m_y, piece.kind);
            m_y += measured.height;
            return;
        }
        // A band that fits on a page goes to the next one; a taller one is split, starting
        // here when there is room for its start.
        const bool fresh = m_y <= m_bodyTop + Epsilon;
        if (!fresh && (measured.height <= m_bottom - m_bodyTop || m_bottom - m_y < SplitStart)) {
            startPage();
            continue;
        }
        auto [first, rest] = split(piece, measured, std::max<qreal>(m_bottom - m_y, 0));
        if (first.items.isEmpty()) {
            // No room at all (headers taller than the page): print it here, over the edge,
            // rather than move it from page to page for ever.
            m_result.pages.last().bands << place(piece, measured, m_y, piece.kind);
            m_y += measured.height;
            return;
        }
        const MeasuredBand firstMeasured = measure(first);
        m_result.pages.last().bands << place(first, firstMeasured, m_y, piece.kind);
        m_y += firstMeasured.height;
        if (rest.items.isEmpty())
            return;
        startPage();
        piece = rest;
    }
}

QList<ReportBand> ReportPaginator::footersOf(int pageNumber, int pageCount) const
{
    QList<ReportBand> bands = m_document.pageFooter;
    for (ReportBand &band : bands) {
        for (ReportItem &item : band.items) {
            item.text.replace(ReportDocument::PageNumber, QString::number(pageNumber));
            item.text.replace(ReportDocument::PageCount, QString::number(pageCount));
        }
    }
    return bands;
}

void ReportPaginator::run()
{
    qreal footerHeight = 0;
    for (const ReportBand &band : footersOf(WidestPageNumber, WidestPageNumber))
        footerHeight += measure(band).height;
    m_bottom = m_document.pageSize.height() - m_document.margins.bottom() - footerHeight;

    startPage();
    const QList<ReportBand> &body = m_document.body;
    for (qsizetype i = 0; i < body.size(); ++i) {
        const ReportBand &band = body[i];
        // Bands kept together go to a new page as a whole when they do not fit on this one.
        // When they fit on no page, the last of them is split anyway: then only its start has
        // to come along.
        if (i == 0 || !body[i - 1].keepWithNext) {
            qreal kept = 0;
            qreal last = 0;
            for (qsizetype j = i; j < body.size(); ++j) {
                last = measure(body[j]).height;
                if (!body[j].keepWithNext)
                    break;
                kept += last;
                last = 0;
            }
            if (kept + last > m_bottom - m_bodyTop)
                last = std::min(last, SplitStart);
            if (m_y + kept + last > m_bottom + Epsilon && m_y > m_bodyTop + Epsilon)
                startPage();
        }
        if (band.kind == BandKind::Detail)
            ++m_rowNumber;
        placeFlowing(band);
        if (band.kind == BandKind::GroupHeader)
            m_openGroups.push(&band);
        else if (band.kind == BandKind::GroupFooter && !m_openGroups.isEmpty())
            m_openGroups.pop();
    }
    placeFooters();
}

void ReportPaginator::placeFooters()
{
    const int pageCount = int(m_result.pages.size());
    for (ReportPage &page : m_result.pages) {
        const QList<ReportBand> bands = footersOf(page.number, pageCount);
        QList<MeasuredBand> measured;
        qreal height = 0;
        for (const ReportBand &band : bands) {
            measured << measure(band);
            height += measured.last().height;
        }
        qreal y = m_document.pageSize.height() - m_document.margins.bottom() - height;
        for (qsizetype b = 0; b < bands.size(); ++b) {
            page.bands << place(bands[b], measured[b], y, BandKind::PageFooter);
            y += measured[b].height;
        }
    }
}
