/*
 * Handles an amount box whose text is parsed by MoneyInput at each money() call; no amount is kept
 * apart from the text. When editing finishes, an amount that parses is written back in display
 * form. When focus leaves, text that does not parse is marked with MoneyInput's message.
 */
#include "MoneyEdit.h"

#include "core/MoneyInput.h"
#include "ui/InputRules.h"

namespace {
// "999.999.999.999,99" and some blanks.
constexpr int LongestAmount = 24;
} // namespace

MoneyEdit::MoneyEdit(QWidget *parent)
    : QLineEdit(parent)
{
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    setPlaceholderText(QStringLiteral("0,00"));
    setMaxLength(LongestAmount);
    // Text that does not parse is left as typed, so the slip stays in view.
    connect(this, &QLineEdit::editingFinished, this, [this] {
        if (const std::optional<Money> amount = money())
            setMoney(*amount);
    });
}

std::optional<Money> MoneyEdit::money() const
{
    return MoneyInput::parse(text());
}

void MoneyEdit::setMoney(Money money)
{
    setText(money.toDisplay());
}

void MoneyEdit::focusOutEvent(QFocusEvent *event)
{
    QLineEdit::focusOutEvent(event);
    // A box that is blank, or holds only spaces, is not marked.
    if (text().trimmed().isEmpty() || money())
        return;
    InputRules::markRefusal(this, MoneyInput::invalidText(InputRules::labelOf(this), text()));
}
