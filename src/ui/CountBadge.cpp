/*
 * A red label that is a child of its owner and shows a count. It ignores the mouse, so clicks
 * reach the button, and it moves back to the top right corner whenever the owner resizes.
 */
#include "CountBadge.h"

#include <QEvent>

CountBadge::CountBadge(QWidget *owner)
    : QLabel(owner)
{
    setAlignment(Qt::AlignCenter);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setStyleSheet(QStringLiteral("background: #D32F2F; color: white; font-weight: bold; "
                                 "border-radius: 10px; padding: 0 5px;"));
    setMinimumSize(20, 20);
    owner->installEventFilter(this);
    hide();
}

void CountBadge::setCount(int count)
{
    m_count = count;
    setText(QString::number(count));
    adjustSize();
    place();
    // adjustSize runs before place so the new width is used. A count of zero or below hides the
    // badge.
    setVisible(count > 0);
}

bool CountBadge::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == parent() && event->type() == QEvent::Resize)
        place();
    return false;
}

void CountBadge::place()
{
    const QWidget *owner = parentWidget();
    move(owner->width() - width() - 2, 2);
    raise();
}
