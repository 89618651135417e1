#pragma once

// Screens scale themselves to the screen width by one of three factors, chosen by width
// band. Each screen has its own three design widths.
namespace ScreenScale {

struct DesignWidths
{
    int wide;   // screens wider than 2000 pixels
    int middle; // wider than 1900 and narrower than 2000
    int narrow; // narrower than 1900
};

// The login window's design widths.
inline constexpr DesignWidths LoginWindow{1920, 1571, 1301};

// width / the band's design width; exactly 1 at a width of 1900 or 2000, which fall in no band.
double factor(int screenWidth, DesignWidths widths);

} // namespace ScreenScale
