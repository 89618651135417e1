#pragma once

#include <QList>
#include <QString>

class Prompter;
class QLineEdit;
class TypedDateTimeEdit;
class QPlainTextEdit;
class QWidget;

// The rules every box of every screen follows for what it takes. The kinds of value have
// boxes of their own (MoneyEdit, PhoneEdit, DateEdit, TimeEdit, BlankableDateEdit); these are
// the rules for plain text and the checks a screen runs before it stores what its boxes hold.
namespace InputRules {

// What the database's short text fields hold.
constexpr int ShortTextLimit = 255;

// Digits only, at most maxLength of them (0: no limit).
void digitsOnly(QLineEdit *edit, int maxLength = 0);
// Digits and the signs telephone numbers are written with, for searching by number.
void phoneCharacters(QLineEdit *edit);

// No more characters than the field the box is stored in holds: a key or a paste that would
// go beyond is cut there, and the box says so.
void limitText(QLineEdit *edit, int limit = ShortTextLimit);
void limitText(QPlainTextEdit *memo, int limit = ShortTextLimit);
// Every one-line text box of a screen (editable lists included) takes no more than a short
// text field holds, unless it was given a lower limit or keeps its text whole.
void limitTexts(QWidget *screen);
// A one-line box whose field holds any length: limitTexts leaves it alone.
void keepWhole(QLineEdit *edit);

// The name of a box as its screen labels it: its accessible name, else the label the layout
// puts beside it, without the trailing colon ("Hasta Adı Soyadı").
QString labelOf(const QWidget *box);
// Shows a short message at the box, for a key or a paste it did not take.
void tell(QWidget *box, const QString &message);
// Marks a box whose text cannot be stored and tells why; the mark goes when the text changes.
void markRefusal(QLineEdit *box, const QString &message);

// Whether each date and time box holds what it can store; the first that does not is told
// through prompter (its message names it) and gets the focus.
bool accepted(Prompter &prompter, const QList<TypedDateTimeEdit *> &boxes);
// The same for every date and time box under container that is not hidden or disabled.
bool accepted(Prompter &prompter, QWidget *container);

} // namespace InputRules
