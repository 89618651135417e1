#pragma once

#include <QtGlobal>

class QString;

// A visit's protocol number: a decimal number kept as text. A clinic's numbers all have the
// width of the first one it issues, so that among them text order is number order.
namespace ProtocolNumber {

inline constexpr qint64 First = 7000000001;
inline constexpr int Digits = 10;

// Digits digits, the first of them not 0: a number as the clinic issues it.
bool isWellFormed(const QString &text);

} // namespace ProtocolNumber
