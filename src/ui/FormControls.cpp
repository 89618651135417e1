/*
 * Builds push buttons and date boxes with their object names set. setAutoDefault(false) keeps
 * Enter in a dialog from pressing the button.
 */
#include "FormControls.h"

#include "ui/TypedDateTimeEdit.h"

#include <QPushButton>

namespace FormControls {

QPushButton *button(const QString &text, const QString &objectName)
{
    auto *result = new QPushButton(text);
    result->setObjectName(objectName);
    result->setAutoDefault(false);
    return result;
}

DateEdit *datePicker(const QString &objectName, const QDate &date, const QString &label)
{
    auto *picker = new DateEdit;
    picker->setObjectName(objectName);
    picker->setAccessibleName(label);
    picker->setDate(date);
    return picker;
}

} // namespace FormControls
