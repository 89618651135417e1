#include "ReportFonts.h"

namespace ReportFonts {

QFont font(const ReportFont &style)
{
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(qRound(style.pointSize / 72.0 * DotsPerInch));
    font.setBold(style.bold);
    font.setItalic(style.italic);
    // Hinting would fit glyphs to one device's pixels; layout must not depend on the device.
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

} // namespace ReportFonts
