/*
 * Opens top-level working screens and sizes them for the primary screen. open marks the screen for
 * deletion on close, applies the text limits, copies stay-on-top from the opener, disables the
 * opener until the screen is destroyed, then shows and activates it. scaleToScreen multiplies a
 * designed size by the ScreenScale factor for the primary screen's width and caps the result at
 * the free area.
 */
#include "ScreenLauncher.h"

#include "ui/InputRules.h"

#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QStyle>
#include <QWidget>

namespace ScreenLauncher {

void open(QWidget *screen, QWidget *opener, Show show)
{
    // The screen must be a parentless window, since a disabled opener as parent would disable it
    // too.
    Q_ASSERT(screen->isWindow() && !screen->parentWidget());
    screen->setAttribute(Qt::WA_DeleteOnClose);
    InputRules::limitTexts(screen);
    // Over an always-on-top opener (the main menu) the screen must stay on top as well.
    if (opener && opener->window()->windowFlags().testFlag(Qt::WindowStaysOnTopHint))
        screen->setWindowFlag(Qt::WindowStaysOnTopHint);
    if (opener) {
        opener->setEnabled(false);
        // The opener is the connection's context, and the QPointer is checked before the opener is
        // re-enabled.
        QObject::connect(screen, &QObject::destroyed, opener, [guard = QPointer<QWidget>(opener)] {
            if (guard)
                guard->setEnabled(true);
        });
    }
    switch (show) {
    case Show::Normal:
        screen->show();
        break;
    case Show::Maximized:
        // Fill the screen also where no window manager maximises windows.
        screen->setGeometry(QGuiApplication::primaryScreen()->availableGeometry());
        screen->showMaximized();
        break;
    case Show::Centered:
        // Keeps the screen's current size and centres it in the primary screen's free area.
        screen->setGeometry(
            QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, screen->size(),
                                QGuiApplication::primaryScreen()->availableGeometry()));
        screen->show();
        break;
    }
    // Raising and activating bring the screen in front of its opener and give it the keyboard.
    screen->raise();
    screen->activateWindow();
}

void scaleToScreen(QWidget *screen, ScreenScale::DesignWidths widths)
{
    const QRect room = QGuiApplication::primaryScreen()->availableGeometry();
    const double factor =
        ScreenScale::factor(QGuiApplication::primaryScreen()->geometry().width(), widths);
    // WA_Resized is set only after an explicit resize, so a screen that was never resized uses its
    // size hint. Example: a designed size of 800×600 with factor 1.5 gives 1200×900, then the free
    // area bounds it.
    const QSize designed = screen->size().isValid() && screen->testAttribute(Qt::WA_Resized)
                               ? screen->size()
                               : screen->sizeHint();
    screen->resize((QSizeF(designed) * factor).toSize().boundedTo(room.size()));
}

} // namespace ScreenLauncher
