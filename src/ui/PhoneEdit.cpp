/*
 * Makes a telephone box: a validator keeps out everything but digits and the signs + ( ) - . / and
 * space, and a rejected key below the length cap gets a tooltip. The number as a whole is judged
 * only when the box is left, by PhoneNumber for the kind set, and a refusal is marked. An empty
 * box and a valid number stay unmarked.
 */
#include "PhoneEdit.h"

#include "ui/InputRules.h"

#include <QRegularExpressionValidator>

namespace {
// "+90 (532) 111-22-33" is the longest way a number is written.
constexpr int LongestNumber = 24;
} // namespace

PhoneEdit::PhoneEdit(QWidget *parent)
    : QLineEdit(parent)
{
    setPlaceholderText(QStringLiteral("05XX XXX XX XX"));
    setMaxLength(LongestNumber);
    setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("[0-9+ ()\\-./]*")), this));
    connect(this, &QLineEdit::inputRejected, this, [this] {
        // At full length the key was refused by the cap, not for being a wrong character, so
        // nothing is told.
        if (text().size() < maxLength())
            InputRules::tell(this, QStringLiteral("%1 alanına yalnızca rakam yazılabilir.")
                                       .arg(InputRules::labelOf(this)));
    });
}

QString PhoneEdit::phoneText() const
{
    // Spaces around the number do not count.
    return text().trimmed();
}

void PhoneEdit::setPhoneText(const QString &phone)
{
    setText(phone);
}

void PhoneEdit::focusOutEvent(QFocusEvent *event)
{
    QLineEdit::focusOutEvent(event);
    const PhoneNumber::Problem problem = PhoneNumber::problem(phoneText(), m_kind);
    // Empty counts as no refusal here, so a cleared box is never marked.
    if (problem == PhoneNumber::Problem::None || problem == PhoneNumber::Problem::Empty)
        return;
    InputRules::markRefusal(
        this, PhoneNumber::problemText(InputRules::labelOf(this), phoneText(), problem));
}
