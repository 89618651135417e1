/*
 * Reads a box's text into its value, the number as typed and whether the other unit was named,
 * then decides whether the value is plainly in the other unit. parse and refusal share typedIn and
 * inOtherUnit, so a matched text gets a value exactly when refusal is empty. A text that matches
 * neither pattern gets no value and no refusal.
 */
#include "MeasurementInput.h"

#include <QRegularExpression>

#include <cmath>

namespace MeasurementInput {

namespace {

struct Typed
{
    double value = 0;
    QString number; // as typed
    // Written with the other unit's name ("cm", "kg").
    bool otherUnit = false;
};

// Millimetres take a decimal comma or point: no length reaches a thousand millimetres.
std::optional<Typed> typedLength(QStringView text)
{
    // Up to four digits with up to three decimals and an optional mm or cm in any case; there is
    // no sign, so "-5" counts as a note. Example: "26,2 cm" gives 26.2, "26,2" and the other-unit
    // flag.
    static const QRegularExpression pattern(
        QStringLiteral("^(\\d{1,4}(?:[.,]\\d{1,3})?)\\s*(mm|cm)?$"),
        QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch match = pattern.match(text.toString());
    if (!match.hasMatch())
        return std::nullopt;
    return Typed{match.captured(1).replace(u',', u'.').toDouble(), match.captured(1),
                 match.captured(2).compare(QLatin1String("cm"), Qt::CaseInsensitive) == 0};
}

// Grams are written with dots between thousands ("1.559"); a comma, or a point not followed
// by three digits, is a decimal one.
std::optional<Typed> typedWeight(QStringView text)
{
    // The thousands form is tried first: "1.559" is 1559, while "1.5" and "1,559" fall to the
    // decimal form as 1.5 and 1.559. Only kg sets the other-unit flag.
    static const QRegularExpression pattern(
        QStringLiteral("^(?:([1-9]\\d{0,2}(?:\\.\\d{3})+)|(\\d{1,5}(?:[.,]\\d{1,3})?))\\s*"
                       "(g|gr|gram|kg)?$"),
        QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch match = pattern.match(text.toString());
    if (!match.hasMatch())
        return std::nullopt;
    const double value = match.hasCaptured(1) ? match.captured(1).remove(u'.').toDouble()
                                              : match.captured(2).replace(u',', u'.').toDouble();
    return Typed{value, match.captured(match.hasCaptured(1) ? 1 : 2),
                 match.captured(3).compare(QLatin1String("kg"), Qt::CaseInsensitive) == 0};
}

double otherUnitFactor(const Rule &rule)
{
    return rule.unit == Rule::Unit::Gram ? 1000 : 10;
}

QString otherUnitText(const Rule &rule)
{
    return rule.unit == Rule::Unit::Gram ? QStringLiteral("kg") : QStringLiteral("cm");
}

std::optional<Typed> typedIn(QStringView text, const Rule &rule)
{
    text = text.trimmed();
    return rule.unit == Rule::Unit::Gram ? typedWeight(text) : typedLength(text);
}

// Written with the other unit's name, or too small for this unit while it fits the other.
bool inOtherUnit(const Typed &typed, const Rule &rule)
{
    if (typed.otherUnit)
        return true;
    const double converted = typed.value * otherUnitFactor(rule);
    // Example: an HC of "26,2" is below 40 while 262 lies within 40 to 400, so it is refused; for
    // Crl the smallest value is 0, so only a typed "cm" is refused.
    return typed.value < rule.smallest && converted >= rule.smallest && converted <= rule.largest;
}

QString numberText(double value)
{
    // Rounds to one decimal, drops trailing zeros and writes a decimal comma: 262.0 gives "262",
    // 26.2 gives "26,2".
    return QString::number(std::round(value * 10) / 10, 'g', 10).replace(u'.', u',');
}

} // namespace

QString Rule::unitText() const
{
    return unit == Unit::Gram ? QStringLiteral("g") : QStringLiteral("mm");
}

std::optional<double> parse(QStringView text, const Rule &rule)
{
    const std::optional<Typed> typed = typedIn(text, rule);
    if (!typed || inOtherUnit(*typed, rule))
        return std::nullopt;
    return typed->value;
}

QString refusal(const QString &what, QStringView text, const Rule &rule)
{
    const std::optional<Typed> typed = typedIn(text, rule);
    if (!typed || !inOtherUnit(*typed, rule))
        return QString();
    const bool grams = rule.unit == Rule::Unit::Gram;
    // Both %4 slots take the other unit's name. Example: HC "26,2" gives HC milimetre (mm) olarak
    // yazılır; "26,2" cm görünüyor. 26,2 cm ise 262 yazınız.
    return QStringLiteral("%1 %2 olarak yazılır; \"%3\" %4 görünüyor. %5 %4 ise %6 yazınız.")
        .arg(what, grams ? QStringLiteral("gram (g)") : QStringLiteral("milimetre (mm)"),
             text.trimmed().toString(), otherUnitText(rule), typed->number,
             numberText(typed->value * otherUnitFactor(rule)));
}

} // namespace MeasurementInput
