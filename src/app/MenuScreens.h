#pragma once

#include "ui/ScreenLauncher.h"

#include <QString>

class ClinicContext;
class QWidget;

// What each main-menu button opens: a line of MenuScreens.cpp per button.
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
