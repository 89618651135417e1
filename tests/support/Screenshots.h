#pragma once

#include <QString>

class QWidget;

// Saves a picture of widget as NAME.png into the folder named by KORVELA_SCREENSHOT_DIR, when
// that is set, so a person can look at a screen as the tests left it.
void saveScreenshot(QWidget *widget, const QString &name);
