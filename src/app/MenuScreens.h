#pragma once

#include "ui/ScreenLauncher.h"

#include <QString>

class ClinicContext;
class QWidget;

// What each main-menu button opens. A screen joins the program by filling in `create` on its
// button's line in MenuScreens.cpp; until then the button tells the user politely that the
// screen is not available yet.
struct MenuScreen
{
    const char *button; // objectName of the main-menu button
    QWidget *(*create)(ClinicContext &ctx);
    ScreenLauncher::Show show;
    bool lowersMenu; // the main menu leaves the always-on-top state while the screen is open
};

namespace MenuScreens {

// The entry of a main-menu button; nullptr for a button that opens no screen.
const MenuScreen *find(const QString &button);

} // namespace MenuScreens
