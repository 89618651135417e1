/*
 * Scales by width band: the width divided by the band's design width, and 1.0 at exactly 1900 or
 * 2000.
 */
#include "ScreenScale.h"

namespace ScreenScale {

double factor(int screenWidth, DesignWidths widths)
{
    if (screenWidth > 2000)
        return double(screenWidth) / widths.wide;
    if (screenWidth > 1900 && screenWidth < 2000)
        return double(screenWidth) / widths.middle;
    if (screenWidth < 1900)
        return double(screenWidth) / widths.narrow;
    return 1.0;
}

} // namespace ScreenScale
