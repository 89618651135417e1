/*
 * Writes a stored value into a combo box and reads its current text back.
 */
#include "ComboValue.h"

#include <QComboBox>

namespace ComboValue {

void set(QComboBox *combo, const QString &value)
{
    if (combo->isEditable()) {
        combo->setCurrentText(value);
        return;
    }
    int index = value.isEmpty() ? -1 : combo->findText(value);
    if (index < 0 && !value.isEmpty()) {
        combo->addItem(value);
        index = combo->count() - 1;
    }
    // Index -1 clears the selection, which is what an empty value in a pick list asks for.
    combo->setCurrentIndex(index);
}

QString get(const QComboBox *combo)
{
    return combo->currentText();
}

} // namespace ComboValue
