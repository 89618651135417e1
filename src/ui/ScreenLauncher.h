#pragma once

class QWidget;

namespace ScreenLauncher {

enum class Show
{
    Normal,
    Maximized,
    Centered
};

// Shows a working screen the way every opener does: the screen is freed when it closes and
// its opener is disabled until then. The screen is a top-level window of its own (a disabled
// parent would disable it too).
void open(QWidget *screen, QWidget *opener, Show show = Show::Normal);

} // namespace ScreenLauncher
