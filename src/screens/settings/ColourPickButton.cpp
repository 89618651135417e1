/*
 * Draws a colour swatch and the colour's stored name on a tool button, and on click asks the
 * Choosers for a new colour. setColour only repaints, while pick also emits colourChosen.
 */
#include "ColourPickButton.h"

#include "core/Choosers.h"
#include "ui/ClinicColours.h"

#include <QPainter>
#include <QPixmap>

ColourPickButton::ColourPickButton(QWidget *parent)
    : QToolButton(parent)
{
    setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    setIconSize(QSize(36, 18));
    setFocusPolicy(Qt::StrongFocus);
    setToolTip(QStringLiteral("Hizmetin listelerde boyanacağı rengi seçiniz"));
    connect(this, &QToolButton::clicked, this, &ColourPickButton::pick);
    // The button starts with an invalid colour, so it first shows "Renk yok" with a hatched
    // swatch.
    setColour(QColor());
}

void ColourPickButton::setColour(const QColor &colour)
{
    m_colour = colour;
    QPixmap swatch(iconSize());
    swatch.fill(Qt::transparent);
    QPainter painter(&swatch);
    painter.setPen(palette().color(QPalette::Mid));
    if (colour.isValid()) {
        painter.setBrush(colour);
    } else {
        // Hatched: no colour of its own.
        painter.setBrush(QBrush(palette().color(QPalette::Mid), Qt::BDiagPattern));
    }
    // The rectangle is one pixel short on the right and bottom so the outline stays inside the
    // pixmap.
    painter.drawRect(swatch.rect().adjusted(0, 0, -1, -1));
    painter.end();
    setIcon(swatch);
    setText(colour.isValid() ? ClinicColours::toStored(colour) : QStringLiteral("Renk yok"));
}

void ColourPickButton::pick()
{
    if (!m_choosers)
        return;
    // With no colour set, the chooser opens on white.
    const QColor chosen = m_choosers->chooseColour(m_colour.isValid() ? m_colour : Qt::white,
                                                   QStringLiteral("Hizmetin Rengi"));
    // An invalid result means the chooser was cancelled, so nothing changes and nothing is
    // emitted.
    if (!chosen.isValid())
        return;
    setColour(chosen);
    emit colourChosen(chosen);
}
