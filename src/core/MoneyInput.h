#pragma once

#include "core/Money.h"

#include <QString>
#include <QStringView>

#include <optional>

// Amounts as people type them into the program's boxes: "1.500,00", "1500", "1500,5".
// Stricter than Money::parse, which reads back what the program displays: an amount typed is
// never signed (a wrong entry is cancelled, not entered again as a negative one), has at most
// two decimals, and a dot must separate groups of three digits, so "1500.50" typed with an
// English decimal point is refused instead of read as 150.050,00.
namespace MoneyInput {

std::optional<Money> parse(QStringView text);

// The message for a text that is not an amount, saying what is wrong with it; what names the
// box as the screen labels it ("Hizmet fiyatı").
QString invalidText(const QString &what, const QString &text);
// Whether the text was refused for its sign.
bool isSigned(QStringView text);
// The message for an amount of zero where an amount must be given.
QString zeroText(const QString &what);

} // namespace MoneyInput
