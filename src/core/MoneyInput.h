#pragma once

#include "core/Money.h"

#include <QString>
#include <QStringView>

#include <optional>

// Amounts as people type them into the program's boxes: "1.500,00", "1500", "1500,5".
// Stricter than Money::parse on one point: a dot must separate groups of three digits, so
// "1500.50" typed with an English decimal point is refused instead of read as 150.050,00.
namespace MoneyInput {

std::optional<Money> parse(QStringView text);

// The message for a text that is not an amount; what names the box ("Hizmet fiyatı").
QString invalidText(const QString &what, const QString &text);

} // namespace MoneyInput
