#pragma once

#include "core/Money.h"

#include <QLineEdit>

#include <optional>

// A box for an amount of money, typed as the clinic writes amounts ("1.500,00", "1500").
// It takes any text, so a slip reaches the workflow, which names it in a message (see
// MoneyInput); a valid amount is shown again in display form when the box is left.
class MoneyEdit : public QLineEdit
{
    Q_OBJECT

public:
    explicit MoneyEdit(QWidget *parent = nullptr);

    // The amount typed; nullopt while the box is empty or holds no amount.
    std::optional<Money> money() const;
    // Shows an amount in display form ("19.500,00").
    void setMoney(Money money);
};
