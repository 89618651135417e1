/*
 * Saves a widget's grabbed picture as a PNG, only when the screenshot folder variable is set.
 */
#include "Screenshots.h"

#include <QDir>
#include <QWidget>

void saveScreenshot(QWidget *widget, const QString &name)
{
    const QString folder = qEnvironmentVariable("KORVELA_SCREENSHOT_DIR");
    // With the variable unset, nothing is written.
    if (folder.isEmpty())
        return;
    QDir().mkpath(folder);
    widget->grab().save(QDir(folder).filePath(name + QStringLiteral(".png")));
}
