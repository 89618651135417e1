/*
 * Installs a key filter that swaps each key press whose text TurkishText::toUpper changes for a
 * copy carrying the capitals, sent to the same widget; an editable combo box gets it on its line
 * edit.
 */
#include "UpperCaseTyping.h"

#include "core/TurkishText.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>

void UpperCaseTyping::install(QWidget *editor)
{
    if (auto *combo = qobject_cast<QComboBox *>(editor); combo && combo->lineEdit())
        editor = combo->lineEdit();
    editor->installEventFilter(new UpperCaseTyping(editor));
}

bool UpperCaseTyping::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::KeyPress)
        return false;
    auto *key = static_cast<QKeyEvent *>(event);
    const QString upper = TurkishText::toUpper(key->text());
    // Presses with no text or already in capitals pass through, which also lets the resent copy
    // through this same filter.
    if (upper == key->text())
        return false;
    QKeyEvent replaced(QEvent::KeyPress, key->key(), key->modifiers(), upper, key->isAutoRepeat(),
                       ushort(key->count()));
    QCoreApplication::sendEvent(watched, &replaced);
    return true;
}
