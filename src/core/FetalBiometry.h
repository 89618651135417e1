#pragma once

#include <QString>

#include <optional>

// Fetal biometry: the pregnancy age a measurement implies, the estimated fetal weight and its
// percentile. Every function answers only inside the range its published formula was made
// for; outside it there is no answer rather than a wrong number. Measurements are in
// millimetres, ages in weeks (fractions of a week as days / 7), weights in grams (typed ones
// are read by MeasurementInput).
namespace FetalBiometry {

// Robinson HP, Fleming JEE. A critical evaluation of sonar "crown-rump length" measurements.
// Br J Obstet Gynaecol 1975;82:702-710, for CRL 10 to 84 mm, with the factor 1.037 by which
// BMUS guidance (Loughna P et al. Ultrasound 2009;17:161-167) corrects for the speed of sound
// Robinson's machine assumed: age in days = 8.052 * sqrt(1.037 * CRL mm) + 23.73.
std::optional<double> weeksFromCrl(double crlMm);

// Hadlock FP, Deter RL, Harrist RB, Park SK. Estimating fetal age: computer-assisted analysis
// of multiple fetal growth parameters. Radiology 1984;152:497-501. Single-parameter
// regressions (measurements in cm), for the study's 14 to 42 weeks.
std::optional<double> weeksFromBpd(double bpdMm);
std::optional<double> weeksFromHc(double hcMm);
std::optional<double> weeksFromAc(double acMm);
std::optional<double> weeksFromFl(double flMm);

struct Measurements
{
    std::optional<double> bpd;
    std::optional<double> hc;
    std::optional<double> ac;
    std::optional<double> fl;
    std::optional<double> crl;
};

// The same paper's four-parameter regression (BPD, HC, AC and FL all measured):
// age = 10.85 + 0.060 HC*FL + 0.6700 BPD + 0.1680 AC.
std::optional<double> compositeWeeks(const Measurements &m);

// The age an ultrasound gives: by CRL when it is in range (first trimester), else the
// four-parameter age, else the mean of the single-parameter ages there are (the paper shows
// averaging them works nearly as well).
std::optional<double> ultrasoundWeeks(const Measurements &m);

// Hadlock FP, Harrist RB, Sharman RS, Deter RL, Park SK. Estimation of fetal weight with the use
// of head, body, and femur measurements - a prospective study. Am J Obstet Gynecol
// 1985;151:333-337. Four parameters (cm):
// log10 EFW = 1.3596 - 0.00386 AC*FL + 0.0064 HC + 0.00061 BPD*AC + 0.0424 AC + 0.174 FL;
// without BPD: log10 EFW = 1.326 - 0.00326 AC*FL + 0.0107 HC + 0.0438 AC + 0.158 FL.
// Needs HC, AC and FL each within its age range.
std::optional<double> estimatedWeight(const Measurements &m);

// Hadlock FP, Harrist RB, Martinez-Poyer J. In utero analysis of fetal growth: a sonographic
// weight standard. Radiology 1991;181:129-133: ln(mean EFW) = 0.578 + 0.332 GA - 0.00354 GA^2,
// standard deviation 12.7 % of the mean, for 10 to 40 weeks.
std::optional<double> meanWeight(double weeks);
// The weight at a percentile (1 to 99) of that standard.
std::optional<double> weightAtPercentile(double weeks, double percentile);
// Where a weight lies in that standard at an age, 0 to 100.
std::optional<double> weightPercentile(double grams, double weeks);

// The whole days of an age, as weeksText shows them.
long wholeDays(double weeks);
// How many whole days two ages are apart, as the screen shows them.
long daysApart(double weeks, double otherWeeks);

// Re-dating by ultrasound is advised when the CRL age differs from the age by dates by more
// than 5 days before 9+0 weeks, or by more than 7 days from 9+0 to 13+6 weeks, counted in the
// whole days shown. Later ages are not re-dated by CRL: false.
bool redatingAdvised(double crlWeeks, double weeksByDates);

// "21+3 hafta": whole weeks and days.
QString weeksText(double weeks);

// What one ultrasound's typed measurements say.
struct Reading
{
    // The age each measurement gives on its own.
    std::optional<double> bpdWeeks;
    std::optional<double> hcWeeks;
    std::optional<double> acWeeks;
    std::optional<double> flWeeks;
    std::optional<double> crlWeeks;
    std::optional<double> compositeWeeks;
    std::optional<double> ultrasoundWeeks;
    // The weight the measurements give.
    std::optional<double> weight;
    // Where the weight typed (or else the one computed) lies at the age by dates.
    std::optional<double> percentile;
    // The CRL age is far enough from the age by dates to re-date the pregnancy.
    bool redating = false;

    // "%NN persentil", with a warning below the 10th and above the 90th; empty without one.
    QString percentileText() const;
    // The ages and the weight in one line, for the printed report; empty when there is none.
    QString summary() const;
};

Reading read(const Measurements &m, std::optional<double> weeksByDates,
             std::optional<double> typedWeight);

} // namespace FetalBiometry
