#include "MoneyEdit.h"

#include "core/MoneyInput.h"

MoneyEdit::MoneyEdit(QWidget *parent)
    : QLineEdit(parent)
{
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    setPlaceholderText(QStringLiteral("0,00"));
    connect(this, &QLineEdit::editingFinished, this, [this] {
        // Display form has two decimals; an amount with more keeps the form it was typed in.
        const std::optional<Money> amount = money();
        if (amount && Money::parse(amount->toDisplay()) == amount)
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
