#pragma once

#include <QHash>
#include <QObject>

class QWidget;

// Enter moves the focus along a fixed chain of fields, as a keyboard user of the form
// expects. In a memo that is part of the chain, Shift+Enter still breaks the line.
class EnterNavigator : public QObject
{
    Q_OBJECT

public:
    explicit EnterNavigator(QObject *parent = nullptr)
        : QObject(parent)
    {
    }

    // Enter in each field moves to the next one in the list.
    void chain(std::initializer_list<QWidget *> fields);
    // Enter in from moves to to.
    void link(QWidget *from, QWidget *to);

signals:
    // Enter was pressed in from; emitted before the focus moves on.
    void leaving(QWidget *from);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QHash<QObject *, QWidget *> m_next;
};
