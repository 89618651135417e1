#pragma once

#include <QString>
#include <QStringView>
#include <QtGlobal>

#include <compare>
#include <optional>

// A money amount held as whole ten-thousandths, the precision the clinic's amounts are
// stored with. Never a floating-point number, so sums stay exact.
class Money
{
public:
    static constexpr qint64 UnitsPerLira = 10000;

    constexpr Money() = default;
    static constexpr Money fromUnits(qint64 units) { return Money(units); }
    static constexpr Money fromLira(qint64 lira) { return Money(lira * UnitsPerLira); }

    constexpr qint64 units() const { return m_units; }
    constexpr bool isZero() const { return m_units == 0; }

    // "19.500,00": two decimals, "." between thousands, "," before the decimals.
    QString toDisplay() const;

    // Reads a displayed or typed amount back: "1.500,00", "1500", "-400,5". The dots are
    // dropped and "," is the decimal separator. Anything else (letters, a second comma,
    // more than four decimals, an empty text) is not an amount.
    static std::optional<Money> parse(QStringView text);

    constexpr Money operator-() const { return Money(-m_units); }
    constexpr Money operator+(Money other) const { return Money(m_units + other.m_units); }
    constexpr Money operator-(Money other) const { return Money(m_units - other.m_units); }
    constexpr Money &operator+=(Money other)
    {
        m_units += other.m_units;
        return *this;
    }
    constexpr Money &operator-=(Money other)
    {
        m_units -= other.m_units;
        return *this;
    }
    constexpr auto operator<=>(const Money &) const = default;

private:
    constexpr explicit Money(qint64 units)
        : m_units(units)
    {
    }
    qint64 m_units = 0;
};
