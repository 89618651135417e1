#pragma once

#include "core/ScreenScale.h"

class QWidget;

namespace ScreenLauncher {

enum class Show
{
    Normal,
    Maximized,
    Centered
};

// Shows a working screen the way every opener does: its text boxes take no more than their
// fields hold (InputRules::limitTexts), the screen is freed when it closes and its opener is
// disabled until then. The screen is a top-level window of its own (a disabled
// parent would disable it too).
void open(QWidget *screen, QWidget *opener, Show show = Show::Normal);

// Sizes a screen designed at widths for the screen it opens on: its designed size (or, without
// one, what its layout asks for) times the screen's factor, never more than the screen's free
// area. Its layout gives the room won to the grids and memos.
void scaleToScreen(QWidget *screen, ScreenScale::DesignWidths widths);

} // namespace ScreenLauncher
