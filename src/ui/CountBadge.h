#pragma once

#include <QLabel>

// A small round counter pinned to the top right corner of a button; hidden at zero.
class CountBadge : public QLabel
{
    Q_OBJECT

public:
    explicit CountBadge(QWidget *owner);

    void setCount(int count);
    int count() const { return m_count; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void place();

    int m_count = 0;
};
