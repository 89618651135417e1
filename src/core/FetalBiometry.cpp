/*
 * Turns typed fetal measurements into ages, an estimated weight and a weight percentile. Each
 * function gives no value rather than a number outside its formula's range. The single-measurement
 * age functions serve compositeWeeks, ultrasoundWeeks and estimatedWeight as range checks or as
 * fallbacks. read runs them all once, then adds the percentile and the re-dating verdict against
 * the age by dates. Reading's text methods format the stored results through wholeDays, so the
 * days shown and the day gaps that decide re-dating agree.
 */
#include "FetalBiometry.h"

#include <QStringList>

#include <algorithm>
#include <cmath>

namespace FetalBiometry {

namespace {

constexpr double DaysPerWeek = 7;
// Robinson's CRLs were measured at 1600 m/s; today's machines assume 1540 m/s.
constexpr double SoundSpeedCorrection = 1.037;
// The ages Hadlock's 1984 regressions were made from.
constexpr double FirstHadlockWeek = 14;
constexpr double LastHadlockWeek = 42;
// The ages of Hadlock's 1991 weight standard.
constexpr double FirstWeightWeek = 10;
constexpr double LastWeightWeek = 40;
// The spread is used both ways, from weight to percentile and from percentile to weight, so the
// two stay inverse to each other.
constexpr double WeightSpread = 0.127;

// Both bounds are inclusive; a formula result outside 14 to 42 weeks is treated as no answer, not
// clamped.
std::optional<double> inHadlockRange(double weeks)
{
    if (weeks < FirstHadlockWeek || weeks > LastHadlockWeek)
        return std::nullopt;
    return weeks;
}

// A single-parameter regression of Hadlock 1984 on a measurement in millimetres (the formula
// takes centimetres); nothing for a measurement that is none or an age outside the study.
template <typename Formula>
std::optional<double> hadlockWeeks(double mm, Formula formula)
{
    // Written negated so that zero, negative values and NaN all give no age.
    if (!(mm > 0))
        return std::nullopt;
    // Example: a BPD of 50 mm is 5 cm, and 9.54 + 7.41 + 4.19 gives 21.14 weeks, which is inside
    // the range and returned.
    return inHadlockRange(formula(mm / 10));
}

// The standard normal distribution's quantile, by bisection on erfc: plenty for percentiles.
double normalQuantile(double p)
{
    // For a p beyond the normal distribution at ±8, the search ends at the nearer bound.
    double low = -8;
    double high = 8;
    // Each step keeps the half whose lower end is still below p, so 100 halvings shrink the
    // 16-unit interval far below double precision; for p = 0.9 it ends near 1.2816.
    for (int i = 0; i < 100; ++i) {
        const double middle = (low + high) / 2;
        if (0.5 * std::erfc(-middle / std::sqrt(2.0)) < p)
            low = middle;
        else
            high = middle;
    }
    return (low + high) / 2;
}

} // namespace

std::optional<double> weeksFromCrl(double crlMm)
{
    // Example: 45 mm gives sqrt(1.037 × 45) ≈ 6.831, × 8.052 ≈ 55.00, + 23.73 = 78.73 days, which
    // is 11.25 weeks and shows as 11+1.
    if (crlMm < 10 || crlMm > 84)
        return std::nullopt;
    return (8.052 * std::sqrt(SoundSpeedCorrection * crlMm) + 23.73) / DaysPerWeek;
}

std::optional<double> weeksFromBpd(double bpdMm)
{
    return hadlockWeeks(bpdMm, [](double bpd) { return 9.54 + 1.482 * bpd + 0.1676 * bpd * bpd; });
}

std::optional<double> weeksFromHc(double hcMm)
{
    return hadlockWeeks(hcMm,
                        [](double hc) { return 8.96 + 0.540 * hc + 0.0003 * std::pow(hc, 3); });
}

std::optional<double> weeksFromAc(double acMm)
{
    return hadlockWeeks(acMm, [](double ac) { return 8.14 + 0.753 * ac + 0.0036 * ac * ac; });
}

std::optional<double> weeksFromFl(double flMm)
{
    return hadlockWeeks(flMm, [](double fl) { return 10.35 + 2.460 * fl + 0.170 * fl * fl; });
}

std::optional<double> compositeWeeks(const Measurements &m)
{
    // Every single-parameter age must exist and lie in range before the combined formula is used,
    // and the combined result is range-checked again.
    if (!m.bpd || !m.hc || !m.ac || !m.fl || !weeksFromBpd(*m.bpd) || !weeksFromHc(*m.hc) ||
        !weeksFromAc(*m.ac) || !weeksFromFl(*m.fl))
        return std::nullopt;
    const double bpd = *m.bpd / 10;
    const double hc = *m.hc / 10;
    const double ac = *m.ac / 10;
    const double fl = *m.fl / 10;
    return inHadlockRange(10.85 + 0.060 * hc * fl + 0.6700 * bpd + 0.1680 * ac);
}

std::optional<double> ultrasoundWeeks(const Measurements &m)
{
    // A CRL out of its range falls through to the later methods instead of ending the search.
    if (m.crl)
        if (const auto byCrl = weeksFromCrl(*m.crl))
            return byCrl;
    if (const auto composite = compositeWeeks(m))
        return composite;
    // Averages only the single ages that exist and fall in range; out-of-range measurements are
    // dropped silently, so one good FL alone still gives an age.
    double sum = 0;
    int count = 0;
    const std::pair<const std::optional<double> *, std::optional<double> (*)(double)> singles[] = {
        {&m.bpd, weeksFromBpd}, {&m.hc, weeksFromHc}, {&m.ac, weeksFromAc}, {&m.fl, weeksFromFl}};
    for (const auto &[value, age] : singles) {
        if (!*value)
            continue;
        if (const auto weeks = age(**value)) {
            sum += *weeks;
            ++count;
        }
    }
    // When no measurement is in range the result is no age, not zero.
    if (count == 0)
        return std::nullopt;
    return sum / count;
}

std::optional<double> estimatedWeight(const Measurements &m)
{
    // HC, AC and FL are required, and each must give an in-range age; BPD is optional.
    if (!m.hc || !m.ac || !m.fl || !weeksFromHc(*m.hc) || !weeksFromAc(*m.ac) ||
        !weeksFromFl(*m.fl))
        return std::nullopt;
    const double hc = *m.hc / 10;
    const double ac = *m.ac / 10;
    const double fl = *m.fl / 10;
    // A BPD that is typed but out of range gives no weight at all, rather than falling back to the
    // formula without BPD.
    if (m.bpd) {
        if (!weeksFromBpd(*m.bpd))
            return std::nullopt;
        const double bpd = *m.bpd / 10;
        return std::pow(10.0, 1.3596 - 0.00386 * ac * fl + 0.0064 * hc + 0.00061 * bpd * ac +
                                  0.0424 * ac + 0.174 * fl);
    }
    return std::pow(10.0, 1.326 - 0.00326 * ac * fl + 0.0107 * hc + 0.0438 * ac + 0.158 * fl);
}

std::optional<double> meanWeight(double weeks)
{
    if (weeks < FirstWeightWeek || weeks > LastWeightWeek)
        return std::nullopt;
    // Example: at 30 weeks, 0.578 + 9.96 − 3.186 = 7.352, and e^7.352 ≈ 1559 g.
    return std::exp(0.578 + 0.332 * weeks - 0.00354 * weeks * weeks);
}

std::optional<double> weightAtPercentile(double weeks, double percentile)
{
    const auto mean = meanWeight(weeks);
    if (!mean || percentile <= 0 || percentile >= 100)
        return std::nullopt;
    // Example: at the 90th percentile the quantile is about 1.2816, so the weight is the mean ×
    // 1.163, about 1813 g at 30 weeks.
    return *mean * (1 + normalQuantile(percentile / 100) * WeightSpread);
}

std::optional<double> weightPercentile(double grams, double weeks)
{
    const auto mean = meanWeight(weeks);
    if (!mean || !(grams > 0))
        return std::nullopt;
    // z is the distance from the mean in standard deviations; 50 × erfc(−z/√2) is the normal
    // distribution's cumulative share in percent, so a weight equal to the mean gives 50.
    const double z = (grams - *mean) / (*mean * WeightSpread);
    return 50 * std::erfc(-z / std::sqrt(2.0));
}

long wholeDays(double weeks)
{
    // A hair's breadth below a whole day is that day: 7 / 7 * 7 may come out as 6.9999999.
    return std::lround(std::floor(weeks * DaysPerWeek + 1e-9));
}

long daysApart(double weeks, double otherWeeks)
{
    return std::abs(wholeDays(weeks) - wholeDays(otherWeeks));
}

bool redatingAdvised(double crlWeeks, double weeksByDates)
{
    // Example: a CRL age of 78 days against 70 days by dates at 10 weeks is 8 days apart, more
    // than 7, so re-dating is advised; before 9 weeks a gap of more than 5 would already suffice.
    const long difference = daysApart(crlWeeks, weeksByDates);
    if (weeksByDates < 9)
        return difference > 5;
    if (weeksByDates < 14)
        return difference > 7;
    return false;
}

QString weeksText(double weeks)
{
    // Example: 11.248 weeks is 78.7 days, floored to 78, shown as "11+1 hafta".
    const long days = wholeDays(weeks);
    return QStringLiteral("%1+%2 hafta").arg(days / 7).arg(days % 7);
}

Reading read(const Measurements &m, std::optional<double> weeksByDates,
             std::optional<double> typedWeight)
{
    Reading reading;
    const auto age = [](const std::optional<double> &value,
                        std::optional<double> (*formula)(double)) {
        return value ? formula(*value) : std::nullopt;
    };
    reading.bpdWeeks = age(m.bpd, weeksFromBpd);
    reading.hcWeeks = age(m.hc, weeksFromHc);
    reading.acWeeks = age(m.ac, weeksFromAc);
    reading.flWeeks = age(m.fl, weeksFromFl);
    reading.crlWeeks = age(m.crl, weeksFromCrl);
    reading.compositeWeeks = compositeWeeks(m);
    reading.ultrasoundWeeks = ultrasoundWeeks(m);
    reading.weight = estimatedWeight(m);
    // A typed weight takes precedence for the percentile, while reading.weight keeps the computed
    // value.
    const std::optional<double> weight = typedWeight ? typedWeight : reading.weight;
    // The percentile is taken at the age by dates, not the ultrasound age, so growth is judged
    // against the dating.
    if (weight && weeksByDates)
        reading.percentile = weightPercentile(*weight, *weeksByDates);
    // Re-dating is judged only from a CRL age that lies in range.
    if (reading.crlWeeks && weeksByDates)
        reading.redating = redatingAdvised(*reading.crlWeeks, *weeksByDates);
    return reading;
}

QString Reading::percentileText() const
{
    if (!percentile)
        return QString();
    // Never "%0" or "%100": a percentile is read as a share of fetuses.
    const long rounded = std::clamp(std::lround(*percentile), 1L, 99L);
    // "%%1" leaves one literal percent sign before the number: 37.6 becomes "%38 persentil".
    QString text = QStringLiteral("%%1 persentil").arg(rounded);
    // The thresholds use the unrounded value, so 9.6 shows "%10 persentil" together with the
    // below-10 warning.
    if (*percentile < 10)
        text += QStringLiteral(" — 10. persentilin altında");
    else if (*percentile > 90)
        text += QStringLiteral(" — 90. persentilin üstünde");
    return text;
}

QString Reading::summary() const
{
    QStringList parts;
    // Ages are listed in this fixed order; ultrasoundWeeks itself is not shown, only the ages it
    // is chosen from.
    const std::pair<QString, const std::optional<double> *> ages[] = {
        {QStringLiteral("CRL"), &crlWeeks}, {QStringLiteral("BPD"), &bpdWeeks},
        {QStringLiteral("HC"), &hcWeeks},   {QStringLiteral("AC"), &acWeeks},
        {QStringLiteral("FL"), &flWeeks},   {QStringLiteral("Bileşik"), &compositeWeeks}};
    for (const auto &[name, weeks] : ages)
        if (*weeks)
            parts << name + u' ' + weeksText(**weeks);
    if (weight)
        parts << QStringLiteral("Hesaplanan EFW %1 g").arg(std::lround(*weight));
    if (percentile)
        parts << percentileText();
    return parts.join(QStringLiteral(" · "));
}

} // namespace FetalBiometry
