#include "BilledOnlyKey.h"

#include "core/BilledOnlyMode.h"

#include <QShortcut>
#include <QWidget>

void installBilledOnlyKey(QWidget *window, BilledOnlyMode &mode)
{
    // A window shortcut: the window sees the key before its controls do.
    auto *key = new QShortcut(QKeySequence(QStringLiteral("Ctrl+D")), window);
    QObject::connect(key, &QShortcut::activated, &mode, &BilledOnlyMode::switchOn);
}
