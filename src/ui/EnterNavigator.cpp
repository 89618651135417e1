/*
 * Moves the focus along linked fields when Enter is pressed. link records each field's successor
 * and installs the filter once per watched widget. eventFilter consumes a plain Enter, emits
 * leaving, then focuses the successor.
 */
#include "EnterNavigator.h"

#include <QAbstractSpinBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QWidget>

void EnterNavigator::chain(std::initializer_list<QWidget *> fields)
{
    QWidget *previous = nullptr;
    for (QWidget *field : fields) {
        if (previous)
            link(previous, field);
        previous = field;
    }
}

void EnterNavigator::link(QWidget *from, QWidget *to)
{
    QWidget *watched = from;
    // An editable combo box receives its keys through its inner line edit, so that line edit is
    // watched instead.
    if (auto *combo = qobject_cast<QComboBox *>(from); combo && combo->lineEdit())
        watched = combo->lineEdit();
    if (!m_next.contains(watched))
        watched->installEventFilter(this);
    m_next.insert(watched, to);
}

bool EnterNavigator::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::KeyPress)
        return false;
    auto *key = static_cast<QKeyEvent *>(event);
    if (key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter)
        return false;
    if (key->modifiers() & Qt::ShiftModifier)
        return false;
    QWidget *from = qobject_cast<QWidget *>(watched);
    // Maps the inner line edit back to its combo box, so leaving reports the field that was
    // linked.
    if (auto *comboLine = from ? qobject_cast<QComboBox *>(from->parentWidget()) : nullptr)
        from = comboLine;
    emit leaving(from);
    // The last field in a chain has no successor; Enter there is still consumed.
    if (QWidget *next = m_next.value(watched)) {
        next->setFocus(Qt::TabFocusReason);
        if (auto *spin = qobject_cast<QAbstractSpinBox *>(next))
            spin->selectAll();
    }
    return true;
}
