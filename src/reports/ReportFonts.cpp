#include "ReportFonts.h"

namespace ReportFonts {

QFont font(const ReportFont &spec)
{
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(qRound(spec.pointSize / 72.0 * DotsPerInch));
    font.setBold(spec.bold);
    font.setItalic(spec.italic);
    // Hinting would fit glyphs to one device's pixels; layout must not depend on the device.
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

} // namespace ReportFonts
