#pragma once

#include <QString>

// The text of a trapped error: "Bir hata oluştu(P0002): " followed by what went wrong.
// A few actions write a blank before the parenthesis: "Bir hata oluştu (A001): ".
namespace ErrorText {

inline QString trapped(const QString &code, const QString &error)
{
    return QStringLiteral("Bir hata oluştu(") + code + QStringLiteral("): ") + error;
}

inline QString trappedSpaced(const QString &code, const QString &error)
{
    return QStringLiteral("Bir hata oluştu (") + code + QStringLiteral("): ") + error;
}

} // namespace ErrorText
