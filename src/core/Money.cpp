/*
 * Converts a Money amount to and from Turkish display text, working only on the integer count of
 * ten-thousandths. toDisplay rounds to kuruş before it groups the digits, and parse builds units
 * digit by digit, then scales them to four decimals.
 */
#include "Money.h"

#include <algorithm>
#include <limits>

QString Money::toDisplay() const
{
    // Round half away from zero to whole kuruş.
    constexpr qint64 unitsPerKurus = UnitsPerLira / 100;
    const bool negative = m_units < 0;
    // Negating in unsigned arithmetic gives the magnitude of even the most negative qint64.
    const quint64 magnitude = negative ? 0 - quint64(m_units) : quint64(m_units);
    // With 100 units per kuruş, 12345 units gives (12345 + 50) / 100 = 123 kuruş, shown as "1,23";
    // 12350 gives 124.
    const quint64 kurus = (magnitude + unitsPerKurus / 2) / unitsPerKurus;

    QString whole = QString::number(kurus / 100);
    // Dots go in from the right: "1234567" gets a dot at 4, then at 1, giving "1.234.567".
    for (qsizetype i = whole.size() - 3; i > 0; i -= 3)
        whole.insert(i, u'.');
    const QString fraction = QStringLiteral("%1").arg(kurus % 100, 2, 10, QLatin1Char('0'));
    // The sign is left out when the amount rounds to zero, so -40 units shows "0,00".
    return (negative && kurus != 0 ? QStringLiteral("-") : QString()) + whole + u',' + fraction;
}

std::optional<Money> Money::parse(QStringView text)
{
    text = text.trimmed();
    bool negative = false;
    if (!text.isEmpty() && (text.front() == u'-' || text.front() == u'+')) {
        negative = text.front() == u'-';
        text = text.mid(1);
    }

    constexpr qint64 maxUnits = std::numeric_limits<qint64>::max() / 10;
    qint64 units = 0;
    int digits = 0;
    int decimals = -1; // -1 while no comma was seen
    for (const QChar ch : text) {
        if (ch == u'.') {
            if (decimals >= 0)
                return std::nullopt;
            continue;
        }
        if (ch == u',') {
            if (decimals >= 0)
                return std::nullopt;
            decimals = 0;
            continue;
        }
        if (ch < u'0' || ch > u'9')
            return std::nullopt;
        // decimals counts the digits after the comma, and a fifth one refuses the text.
        if (decimals >= 0 && ++decimals > 4)
            return std::nullopt;
        if (units > maxUnits)
            return std::nullopt;
        units = units * 10 + (ch.unicode() - u'0');
        ++digits;
    }
    // A text of signs, dots or a comma alone has no digits and is refused.
    if (digits == 0)
        return std::nullopt;
    // "400,5" reads as 4005 with one decimal and is multiplied by 10 three times, giving 4005000;
    // "1500" has decimals -1 and gets four factors.
    for (int i = std::max(decimals, 0); i < 4; ++i) {
        if (units > maxUnits)
            return std::nullopt;
        units *= 10;
    }
    return Money(negative ? -units : units);
}
