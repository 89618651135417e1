#pragma once

class QLineEdit;

// Which keys a text box takes.
namespace InputRules {

// Digits only, at most maxLength of them (0: no limit).
void digitsOnly(QLineEdit *edit, int maxLength = 0);
// Digits and "+", as telephone numbers are written.
void phoneCharacters(QLineEdit *edit);

} // namespace InputRules
