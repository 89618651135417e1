#pragma once

#include <QString>

class DateEdit;
class QDate;
class QPushButton;

// The plain controls the list screens are built of, named for their tests.
namespace FormControls {

// A push button that Enter in a text box does not press.
QPushButton *button(const QString &text, const QString &objectName);
// A date box showing date; label names it in its messages where the layout does not.
DateEdit *datePicker(const QString &objectName, const QDate &date,
                     const QString &label = QString());

} // namespace FormControls
