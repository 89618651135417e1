#pragma once

#include <QString>
#include <QStringView>

#include <optional>

// Ultrasound measurements as doctors type them into their boxes: lengths in millimetres
// ("45", "45,5", "45.5 mm"), weights in grams ("1559", "1.559" with a thousands dot,
// "1559 g"). A box also takes a note that is no number ("ölçülemedi"); only a number that is
// plainly in the other unit (a head circumference of "26,2" or "26,2 cm", a weight of "1,5 kg")
// is refused, since read in the box's unit it would be a thousand or ten times wrong.
namespace MeasurementInput {

struct Rule
{
    enum class Unit
    {
        Millimetre,
        Gram
    };

    Unit unit;
    // The values that can be met in this unit.
    double smallest;
    double largest;

    // "mm", "g": the unit the box says.
    QString unitText() const;
};

inline constexpr Rule Bpd{Rule::Unit::Millimetre, 10, 110};
inline constexpr Rule Hc{Rule::Unit::Millimetre, 40, 400};
inline constexpr Rule Ac{Rule::Unit::Millimetre, 40, 450};
inline constexpr Rule Fl{Rule::Unit::Millimetre, 5, 90};
// A CRL of a few millimetres is real (six weeks): only one typed with "cm" is refused.
inline constexpr Rule Crl{Rule::Unit::Millimetre, 0, 90};
inline constexpr Rule Efw{Rule::Unit::Gram, 10, 7000};

// The number typed, in the rule's unit; none for a note, and none for a value refused.
std::optional<double> parse(QStringView text, const Rule &rule);
// Why the text cannot be stored, naming the box (what) and the unit; empty when it can.
QString refusal(const QString &what, QStringView text, const Rule &rule);

} // namespace MeasurementInput
