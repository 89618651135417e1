#pragma once

#include <QString>

class QDate;
class QDateEdit;
class QPushButton;

// The plain controls the list screens are built of, named for their tests.
namespace FormControls {

// A push button that Enter in a text box does not press.
QPushButton *button(const QString &text, const QString &objectName);
// A date box written "dd.MM.yyyy" with its calendar, taking typed dates part by part.
QDateEdit *datePicker(const QString &objectName, const QDate &date);

} // namespace FormControls
