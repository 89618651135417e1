/*
 * Turns a report font style into a QFont sized in 1200-dpi dots, and caches its line spacing per
 * thread under a number built from size, bold and italic.
 */
#include "ReportFonts.h"

#include <QFontMetricsF>
#include <QHash>

namespace ReportFonts {

QFont font(const ReportFont &style)
{
    QFont font(QStringLiteral("DejaVu Sans"));
    // Points become dots: 9 pt gives 9 / 72 × 1200 = 150 pixels.
    font.setPixelSize(qRound(style.pointSize / 72.0 * DotsPerInch));
    font.setBold(style.bold);
    font.setItalic(style.italic);
    // Hinting would fit glyphs to one device's pixels; layout must not depend on the device.
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

quint64 key(const ReportFont &style)
{
    // Size in thousandths of a point, shifted past two flag bits: 9 pt bold gives 9000 << 2 | 2 =
    // 36002.
    return quint64(qRound64(style.pointSize * 1000)) << 2 | quint64(style.bold) << 1 |
           quint64(style.italic);
}

qreal lineSpacing(const ReportFont &style)
{
    // One cache per thread needs no locking.
    thread_local QHash<quint64, qreal> spacings;
    const quint64 fontKey = key(style);
    auto found = spacings.constFind(fontKey);
    if (found == spacings.cend())
        found = spacings.insert(fontKey, QFontMetricsF(font(style)).lineSpacing());
    return *found;
}

} // namespace ReportFonts
