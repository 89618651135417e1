#pragma once

#include <QToolButton>

// A tool button with a small round count badge at its top right corner, as the chat buttons
// show the number of unread messages.
class BadgeButton : public QToolButton
{
    Q_OBJECT

public:
    explicit BadgeButton(QWidget *parent = nullptr);

    void showBadge(const QString &text);
    void hideBadge();
    bool isBadgeVisible() const { return !m_badge.isEmpty(); }
    QString badgeText() const { return m_badge; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_badge;
};
