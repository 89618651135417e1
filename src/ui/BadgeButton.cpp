/*
 * Draws a red rounded count badge over the top right corner of a tool button. showBadge and
 * hideBadge set the text and schedule a repaint. paintEvent draws the ordinary button first, so
 * the badge lies on top, and draws no badge while the text is empty.
 */
#include "BadgeButton.h"

#include <QPainter>

BadgeButton::BadgeButton(QWidget *parent)
    : QToolButton(parent)
{
}

void BadgeButton::showBadge(const QString &text)
{
    m_badge = text;
    update();
}

void BadgeButton::hideBadge()
{
    m_badge.clear();
    update();
}

void BadgeButton::paintEvent(QPaintEvent *event)
{
    QToolButton::paintEvent(event);
    if (m_badge.isEmpty())
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QFont font = this->font();
    font.setBold(true);
    // The font follows the button's height, at no less than 10 pixels: a 45-pixel button gives a
    // 15-pixel font.
    font.setPixelSize(qMax(10, height() / 3));
    painter.setFont(font);
    const int diameter = qMax(painter.fontMetrics().height() + 2,
                              painter.fontMetrics().horizontalAdvance(m_badge) + 10);
    const QRect badge(width() - diameter - 1, 1, diameter, painter.fontMetrics().height() + 2);
    painter.setPen(QPen(Qt::white, 1.5));
    painter.setBrush(QColor(0xd3, 0x2f, 0x2f));
    painter.drawRoundedRect(badge, badge.height() / 2.0, badge.height() / 2.0);
    painter.drawText(badge, Qt::AlignCenter, m_badge);
}
