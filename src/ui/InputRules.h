#pragma once

class QDateTimeEdit;
class QLineEdit;

// Which keys a text box takes.
namespace InputRules {

// Digits only, at most maxLength of them (0: no limit).
void digitsOnly(QLineEdit *edit, int maxLength = 0);
// Digits and "+", as telephone numbers are written.
void phoneCharacters(QLineEdit *edit);
// No more characters than the database's short text fields hold (255), so a typed text is
// never refused at saving.
void shortText(QLineEdit *edit);
// A click on a date selects the part under it (day, month or year), so digits typed then
// replace that part instead of being refused by a part already full.
void typedDates(QDateTimeEdit *edit);

} // namespace InputRules
