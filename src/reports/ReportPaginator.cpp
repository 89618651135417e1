#include "ReportPaginator.h"

#include "reports/ReportFonts.h"

#include <QFontMetricsF>
#include <QTextLayout>

#include <algorithm>
#include <numeric>
#include <optional>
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

// Measures texts in one font. Most cells of a list are short or plainly longer than their
// column: the sum of their letters' advances tells which without shaping the text, which is what
// takes the time, and breaks the long ones at their spaces. Only texts near their column's width,
// texts beyond the Latin letters and lines whose place depends on their width are shaped.
class ReportPaginator::FontMeasure
{
public:
    // How far kerning may move the letters of a text, either way, as a share of its width.
    static constexpr qreal KerningSlack = 0.05;

    explicit FontMeasure(const ReportFont &font)
        : m_font(ReportFonts::font(font))
        , m_metrics(m_font)
    {
    }

    const QFont &font() const { return m_font; }
    const QFontMetricsF &metrics() const { return m_metrics; }

    // The sum of the letters' advances in dots; none when neighbouring letters may change
    // each other's width (marks, scripts beyond the Latin letters).
    std::optional<qreal> letterSum(QStringView text)
    {
        qreal sum = 0;
        for (QChar c : text) {
            if (c.unicode() >= FirstCombiningMark)
                return std::nullopt;
            sum += advance(c);
        }
        return sum;
    }

    // The width of a number, an amount, a date or a time in dots, exactly: the font's figures
    // and the signs between them are not kerned, so their advances add up. None for other
    // texts, or when the font kerns them after all.
    std::optional<qreal> numberWidth(QStringView text)
    {
        if (!m_numbersUnkerned)
            m_numbersUnkerned = numbersUnkerned();
        if (!*m_numbersUnkerned)
            return std::nullopt;
        qreal sum = 0;
        for (QChar c : text) {
            if (!NumberSigns.contains(c))
                return std::nullopt;
            sum += advance(c);
        }
        return sum;
    }

    qreal exactWidth(const QString &text)
    {
        auto known = m_widths.constFind(text);
        if (known == m_widths.cend()) {
            if (m_widths.size() > MaxRemembered)
                m_widths.clear();
            known = m_widths.insert(text, m_metrics.horizontalAdvance(text));
        }
        return *known;
    }

    // Breaks a text of Latin letters into lines of at most the width, at spaces, a word
    // longer than a line anywhere; the spaces after a line's last word stay on that line.
    // Returns where each line starts.
    QList<int> lineStarts(QStringView text, qreal width)
    {
        const qreal room = width / (1 + KerningSlack);
        QList<int> starts{0};
        qreal used = 0;
        int i = 0;
        const int n = int(text.size());
        while (i < n) {
            int wordEnd = i;
            qreal word = 0;
            while (wordEnd < n && text[wordEnd] != u' ')
                word += advance(text[wordEnd++]);
            if (used + word <= room) {
                used += word;
                for (; wordEnd < n && text[wordEnd] == u' '; ++wordEnd)
                    used += advance(text[wordEnd]);
                i = wordEnd;
            } else if (i > starts.last()) {
                starts << i;
                used = 0;
            } else {
                // A word longer than the line: as many letters as fit, at least one.
                int cut = i + 1;
                for (used = advance(text[i]); cut < wordEnd; ++cut) {
                    const qreal next = advance(text[cut]);
                    if (used + next > room)
                        break;
                    used += next;
                }
                if (cut < n && (cut < wordEnd || text[cut] != u' ')) {
                    starts << cut;
                    used = 0;
                }
                i = cut;
            }
        }
        return starts;
    }

private:
    static constexpr char16_t FirstCombiningMark = 0x0300;
    static constexpr qsizetype MaxRemembered = 20000;
    static constexpr QStringView NumberSigns = u"0123456789.,:-/ ";

    bool numbersUnkerned()
    {
        for (QChar first : NumberSigns)
            for (QChar second : NumberSigns) {
                const QString pair = QString(first) + second;
                if (qAbs(m_metrics.horizontalAdvance(pair) - advance(first) - advance(second)) >
                    0.01)
                    return false;
            }
        return true;
    }

    qreal advance(QChar c)
    {
        auto known = m_advances.constFind(c.unicode());
        if (known == m_advances.cend())
            known = m_advances.insert(c.unicode(), m_metrics.horizontalAdvance(c));
        return *known;
    }

    QFont m_font;
    QFontMetricsF m_metrics;
    QHash<char16_t, qreal> m_advances;
    QHash<QString, qreal> m_widths; // texts that recur
    std::optional<bool> m_numbersUnkerned;
};

ReportPaginator::FontMeasure &ReportPaginator::fontMeasure(const ReportFont &font) const
{
    std::shared_ptr<FontMeasure> &measure = m_fonts[ReportFonts::key(font)];
    if (!measure)
        measure = std::make_shared<FontMeasure>(font);
    return *measure;
}

ReportPaginator::MeasuredItem ReportPaginator::measureText(const ReportItem &item) const
{
    MeasuredItem measured;
    FontMeasure &font = fontMeasure(item.font);
    measured.lineHeight = font.metrics().lineSpacing() / ReportFonts::DotsPerMm;
    measured.ascent = font.metrics().ascent() / ReportFonts::DotsPerMm;
    if (item.text.isEmpty() || !item.image.isNull())
        return measured;

    const qreal width = std::max<qreal>(0, item.width - 2 * item.padding) * ReportFonts::DotsPerMm;
    const qreal widthMm = width / ReportFonts::DotsPerMm;
    const bool placedByWidth = item.alignment & (Qt::AlignHCenter | Qt::AlignRight);
    const QStringView text(item.text);
    // A text of one line, the most common, is shared rather than copied.
    const auto copy = [&](QStringView part) {
        return part.size() == text.size() ? item.text : part.toString();
    };
    for (qsizetype offset = 0;;) {
        const qsizetype end = text.indexOf(u'\n', offset);
        QStringView paragraph = text.sliced(offset, (end < 0 ? text.size() : end) - offset);
        if (paragraph.endsWith(u'\r'))
            paragraph.chop(1);
        const int start = int(offset);
        const std::optional<qreal> letters =
            placedByWidth ? font.numberWidth(paragraph) : font.letterSum(paragraph);
        if (paragraph.isEmpty()) {
            measured.lines.append({QString(), start, 0});
        } else if (placedByWidth && letters && *letters <= width) {
            measured.lines.append({copy(paragraph), start, *letters / ReportFonts::DotsPerMm});
        } else if (!placedByWidth && letters &&
                   *letters * (1 + FontMeasure::KerningSlack) <= width) {
            // Most cells of a list fit on their line: no line breaking to lay out.
            measured.lines.append({copy(paragraph), start, widthMm});
        } else if (!placedByWidth && letters &&
                   *letters * (1 - FontMeasure::KerningSlack) > width) {
            const QList<int> starts = font.lineStarts(paragraph, width);
            for (qsizetype l = 0; l < starts.size(); ++l) {
                const int next = l + 1 < starts.size() ? starts[l + 1] : int(paragraph.size());
                measured.lines.append({paragraph.sliced(starts[l], next - starts[l]).toString(),
                                       start + starts[l], widthMm});
            }
        } else if (const qreal advance = font.exactWidth(copy(paragraph)); advance <= width) {
            measured.lines.append({copy(paragraph), start, advance / ReportFonts::DotsPerMm});
        } else {
            QTextLayout layout(paragraph.toString(), font.font());
            QTextOption option;
            option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
            layout.setTextOption(option);
            layout.beginLayout();
            for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
                line.setLineWidth(width);
                measured.lines.append(
                    {paragraph.sliced(line.textStart(), line.textLength()).toString(),
                     start + line.textStart(), line.naturalTextWidth() / ReportFonts::DotsPerMm});
            }
            layout.endLayout();
        }
        if (end < 0)
            break;
        offset = end + 1;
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
    placed.items.reserve(band.items.size());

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

        out.lines.reserve(m.lines.size());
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
        placed.items << std::move(out);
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

void ReportPaginator::placeFlowing(const ReportBand &band, MeasuredBand measured)
{
    ReportBand piece = band;
    for (;;) {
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
        measured = measure(piece);
    }
}

qreal ReportPaginator::bodyHeight(qsizetype index)
{
    auto ahead = m_measuredAhead.constFind(index);
    if (ahead == m_measuredAhead.cend())
        ahead = m_measuredAhead.insert(index, measure(m_document.body[index]));
    return ahead->height;
}

ReportPaginator::MeasuredBand ReportPaginator::takeMeasured(qsizetype index)
{
    const auto ahead = m_measuredAhead.find(index);
    if (ahead == m_measuredAhead.end())
        return measure(m_document.body[index]);
    MeasuredBand measured = std::move(*ahead);
    m_measuredAhead.erase(ahead);
    return measured;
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
                last = bodyHeight(j);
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
        placeFlowing(band, takeMeasured(i));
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
