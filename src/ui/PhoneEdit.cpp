#include "PhoneEdit.h"

#include <QTimer>

namespace {
constexpr int prefixLength = 2;
} // namespace

PhoneEdit::PhoneEdit(QWidget *parent)
    : QLineEdit(parent)
{
    setInputMask(QStringLiteral("\\0\\5999999999;_"));
    setPlaceholderText(QStringLiteral("05XXXXXXXXX"));
}

QString PhoneEdit::phoneText() const
{
    return displayText().remove(u'_').trimmed();
}

void PhoneEdit::setPhoneText(const QString &phone)
{
    // The whole number goes in: its "05" fills the mask's fixed "05". Without it the mask
    // would take a number's own third digit 0 or 5 (0505…, 0555…) for its fixed one and drop it.
    setText(phone);
    if (phone.isEmpty())
        clear();
}

void PhoneEdit::moveToFirstBlank()
{
    // A full number keeps the caret where the user put it, after the prefix.
    const qsizetype blank = displayText().indexOf(u'_', prefixLength);
    if (blank >= 0)
        setCursorPosition(int(blank));
    else if (cursorPosition() < prefixLength)
        setCursorPosition(prefixLength);
}

void PhoneEdit::mousePressEvent(QMouseEvent *event)
{
    QLineEdit::mousePressEvent(event);
    moveToFirstBlank();
}

void PhoneEdit::focusInEvent(QFocusEvent *event)
{
    QLineEdit::focusInEvent(event);
    // A masked box puts the caret at its start on focus.
    QTimer::singleShot(0, this, [this] { moveToFirstBlank(); });
}
