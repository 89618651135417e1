#pragma once

#include "core/Money.h"

#include <QLineEdit>

#include <optional>

// A box for an amount of money, typed as the clinic writes amounts ("1.500,00", "1500").
// It takes any text, so that a slip such as a minus sign is not silently dropped but reaches
// the workflow, which refuses it in a message (see MoneyInput); the box marks it when left. A
// valid amount is shown again in display form.
class MoneyEdit : public QLineEdit
{
    Q_OBJECT

public:
    explicit MoneyEdit(QWidget *parent = nullptr);

    // The amount typed; nullopt while the box is empty or holds no amount.
    std::optional<Money> money() const;
    // Shows an amount in display form ("19.500,00").
    void setMoney(Money money);

protected:
    void focusOutEvent(QFocusEvent *event) override;
};
