#pragma once

#include <QString>

class QComboBox;

// Putting a stored value into a list box and reading it back.
namespace ComboValue {

// Selects value. In a pick list a value that is not among the items is added, so that a
// record written elsewhere is shown as it is and saved back unchanged; an empty value
// selects nothing.
void set(QComboBox *combo, const QString &value);
QString get(const QComboBox *combo);

} // namespace ComboValue
