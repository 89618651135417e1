/*
 * Checks the fetal measurement code. MeasurementInput reads what is typed into a CRL, HC, FL or
 * EFW box and explains why it refuses numbers that look to be in cm or kg. FetalBiometry turns
 * measurements into gestational ages, an estimated weight and its percentile. A Measurements value
 * holds BPD, HC, AC, FL and CRL in that order, any of them absent, and read combines it with the
 * weeks by dates and a typed weight into a Reading with its texts and redating advice. The
 * functions answer with an empty optional outside their studied ranges, which shown turns into
 * '-'.
 */
#include "core/FetalBiometry.h"
#include "core/MeasurementInput.h"

#include <QHash>
#include <QTest>

#include <cmath>

using namespace FetalBiometry;

namespace {

// Turns an optional result into a comparable string, '-' when absent, so that missing values can
// be data rows and failure messages show the value.
QString shown(std::optional<double> value, int decimals = 1)
{
    return value ? QString::number(*value, 'f', decimals) : QStringLiteral("-");
}

} // namespace

class TestFetalBiometry : public QObject
{
    Q_OBJECT

private slots:
    // What a doctor types into a measurement box, read in the box's unit ("-": no number,
    // kept as a note), and which numbers are refused as plainly in the other unit.
    void typedMeasurements_data()
    {
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("refusal");
        // An empty refusal means the text is either accepted or simply not read as a number, with
        // no message.
        const QString none;
        QTest::newRow("whole") << "CRL"
                               << "45"
                               << "45.0" << none;
        QTest::newRow("Turkish decimal comma") << "CRL"
                                               << "45,5"
                                               << "45.5" << none;
        QTest::newRow("unit and spaces") << "CRL"
                                         << " 45.5 mm "
                                         << "45.5" << none;
        QTest::newRow("unit in capitals") << "CRL"
                                          << "62MM"
                                          << "62.0" << none;
        QTest::newRow("empty") << "CRL"
                               << ""
                               << "-" << none;
        QTest::newRow("a word") << "CRL"
                                << "normal"
                                << "-" << none;
        QTest::newRow("a range") << "CRL"
                                 << "45-50"
                                 << "-" << none;
        QTest::newRow("negative") << "CRL"
                                  << "-5"
                                  << "-" << none;
        // Without a unit, 4,5 is taken as millimetres; only the text with cm named below is
        // refused.
        QTest::newRow("a small CRL") << "CRL"
                                     << "4,5"
                                     << "4.5" << none;
        QTest::newRow("CRL in cm")
            << "CRL"
            << "4,5 cm"
            << "-"
            << "CRL milimetre (mm) olarak yazılır; \"4,5 cm\" cm görünüyor. 4,5 cm ise 45 yazınız.";
        // A bare HC of 26,2 is refused as centimetres while a bare CRL of 4,5 is accepted, so what
        // looks like cm depends on the box. The advice multiplies by 10, giving 262.
        QTest::newRow("HC in cm")
            << "HC"
            << "26,2"
            << "-"
            << "HC milimetre (mm) olarak yazılır; \"26,2\" cm görünüyor. 26,2 cm ise 262 yazınız.";
        QTest::newRow("HC in mm") << "HC"
                                  << "262"
                                  << "262.0" << none;
        QTest::newRow("FL in cm")
            << "FL"
            << "3.2"
            << "-"
            << "FL milimetre (mm) olarak yazılır; \"3.2\" cm görünüyor. 3.2 cm ise 32 yazınız.";
        QTest::newRow("weight") << "EFW"
                                << "1559"
                                << "1559.0" << none;
        // In the weight box, a dot followed by three digits is a thousands separator: 1.559 reads
        // as 1559 g.
        QTest::newRow("weight with a thousands dot") << "EFW"
                                                     << "1.559"
                                                     << "1559.0" << none;
        QTest::newRow("weight and unit") << "EFW"
                                         << "1.559 gr"
                                         << "1559.0" << none;
        QTest::newRow("a small weight") << "EFW"
                                        << "85"
                                        << "85.0" << none;
        QTest::newRow("weight with a word") << "EFW"
                                            << "yaklaşık 1500"
                                            << "-" << none;
        // A comma before three digits is read as kilograms instead, and the advice multiplies by
        // 1000.
        QTest::newRow("weight in kg, comma")
            << "EFW"
            << "1,559"
            << "-"
            << "EFW gram (g) olarak yazılır; \"1,559\" kg görünüyor. 1,559 kg ise 1559 yazınız.";
        QTest::newRow("weight in kg, named")
            << "EFW"
            << "1,5 kg"
            << "-"
            << "EFW gram (g) olarak yazılır; \"1,5 kg\" kg görünüyor. 1,5 kg ise 1500 yazınız.";
    }
    void typedMeasurements()
    {
        QFETCH(QString, box);
        QFETCH(QString, text);
        QFETCH(QString, value);
        QFETCH(QString, refusal);
        const QHash<QString, MeasurementInput::Rule> rules{
            {QStringLiteral("CRL"), MeasurementInput::Crl},
            {QStringLiteral("HC"), MeasurementInput::Hc},
            {QStringLiteral("FL"), MeasurementInput::Fl},
            {QStringLiteral("EFW"), MeasurementInput::Efw}};
        // Every box named in the data is a key here, so the lookup never falls back to a default
        // rule.
        const MeasurementInput::Rule rule = rules.value(box);
        QCOMPARE(shown(MeasurementInput::parse(text, rule)), value);
        // refusal takes the box name because the message opens with it.
        QCOMPARE(MeasurementInput::refusal(box, text, rule), refusal);
    }

    // Robinson's formula with the BMUS correction (the uncorrected one gives a day or two
    // less): 10 mm is 7+0 weeks (49.7 days), 45 mm 11+1 (78.7), 84 mm 14+0 (98.9).
    void crownRumpLength_data()
    {
        QTest::addColumn<double>("crl");
        QTest::addColumn<QString>("age");
        QTest::newRow("10 mm") << 10.0 << "7+0 hafta";
        QTest::newRow("32 mm") << 32.0 << "10+0 hafta";
        QTest::newRow("45 mm") << 45.0 << "11+1 hafta";
        QTest::newRow("84 mm") << 84.0 << "14+0 hafta";
        // CRL ages are only given from 10 to 84 mm. Just outside either end the result is empty,
        // and the compared text is blank.
        QTest::newRow("below the table") << 9.9 << "";
        QTest::newRow("above the table") << 84.5 << "";
    }
    void crownRumpLength()
    {
        QFETCH(double, crl);
        QFETCH(QString, age);
        const auto weeks = weeksFromCrl(crl);
        QCOMPARE(weeks ? weeksText(*weeks) : QString(), age);
    }

    // A fetus growing along the middle of Hadlock's curves at about 36 weeks: each single
    // measurement and the four together give nearly the same age, and its weight lies near the
    // middle of the weight standard. A wrong coefficient in any formula breaks the agreement.
    void measurementsOfOneFetusAgree()
    {
        // The fields in order are BPD, HC, AC, FL and CRL. CRL is absent, so the composite uses
        // all four.
        const Measurements term{90, 330, 330, 70, std::nullopt};
        const double composite = *compositeWeeks(term);
        QVERIFY2(std::abs(composite - 36.3) < 0.3, qPrintable(shown(composite)));
        for (const auto &single :
             {weeksFromBpd(90), weeksFromHc(330), weeksFromAc(330), weeksFromFl(70)}) {
            QVERIFY(single);
            QVERIFY2(std::abs(*single - composite) < 1.5, qPrintable(shown(single)));
        }
        const double weight = *estimatedWeight(term);
        QVERIFY2(weight > 2800 && weight < 3200, qPrintable(shown(weight)));
        // The percentile is taken at the composite age, so weight and age come from the same
        // measurements.
        const double percentile = *weightPercentile(weight, composite);
        QVERIFY2(percentile > 30 && percentile < 80, qPrintable(shown(percentile)));

        // Without BPD a weight is still estimated, and it must stay within 5% of the
        // four-measurement one.
        Measurements withoutBpd = term;
        withoutBpd.bpd.reset();
        QVERIFY2(std::abs(*estimatedWeight(withoutBpd) - weight) < 0.05 * weight,
                 qPrintable(shown(estimatedWeight(withoutBpd))));
    }

    void outsideTheStudiedAgesThereIsNoAnswer_data()
    {
        QTest::addColumn<QString>("result");
        QTest::newRow("BPD of 12 weeks") << shown(weeksFromBpd(15));
        QTest::newRow("FL of 45 weeks") << shown(weeksFromFl(95));
        QTest::newRow("HC of zero") << shown(weeksFromHc(0));
        // Without FL no weight is estimated, and without AC there is no composite age, even with
        // the other three present.
        QTest::newRow("weight without FL")
            << shown(estimatedWeight({90, 330, 330, std::nullopt, std::nullopt}));
        QTest::newRow("composite without AC")
            << shown(compositeWeeks({90, 330, std::nullopt, 70, std::nullopt}));
        // The weight standard has no value at 41 weeks, and the percentile has no answer at 9
        // weeks.
        QTest::newRow("weight standard at 41 weeks") << shown(meanWeight(41));
        QTest::newRow("percentile at 9 weeks") << shown(weightPercentile(30, 9));
    }
    void outsideTheStudiedAgesThereIsNoAnswer()
    {
        QFETCH(QString, result);
        QCOMPARE(result, QStringLiteral("-"));
    }

    // The 50th percentile column of Hadlock's 1991 weight standard.
    void weightStandard_data()
    {
        QTest::addColumn<double>("weeks");
        QTest::addColumn<int>("grams");
        QTest::newRow("20 weeks") << 20.0 << 331;
        QTest::newRow("25 weeks") << 25.0 << 785;
        QTest::newRow("30 weeks") << 30.0 << 1559;
        QTest::newRow("35 weeks") << 35.0 << 2596;
        QTest::newRow("40 weeks") << 40.0 << 3619;
    }
    void weightStandard()
    {
        QFETCH(double, weeks);
        QFETCH(int, grams);
        // The published coefficients are rounded: the table is matched to 2 g.
        QVERIFY2(std::abs(*meanWeight(weeks) - grams) <= 2, qPrintable(shown(meanWeight(weeks))));
        // The table's own grams at that week must come out at the 50th percentile.
        QCOMPARE(qRound(*weightPercentile(grams, weeks)), 50);
        // weightAtPercentile and weightPercentile must undo each other at the 10th and 90th
        // percentiles.
        for (double percentile : {10.0, 90.0})
            QCOMPARE(qRound(*weightPercentile(*weightAtPercentile(weeks, percentile), weeks)),
                     qRound(percentile));
        // The 10th percentile weight lies more than 15% below the median at each tabled week.
        QVERIFY(*weightAtPercentile(weeks, 10) < grams * 0.85);
    }

    void ultrasoundAgePrefersCrlThenAllFour()
    {
        // When CRL is present it alone decides: 45 mm gives 11+1 weeks despite the four late
        // measurements.
        QCOMPARE(weeksText(*ultrasoundWeeks({90, 330, 330, 70, 45})), QStringLiteral("11+1 hafta"));
        QCOMPARE(*ultrasoundWeeks({90, 330, 330, 70, std::nullopt}),
                 *compositeWeeks({90, 330, 330, 70, std::nullopt}));
        // With only BPD and FL present, the age is the plain mean of their two single ages.
        const double two = *ultrasoundWeeks({90, std::nullopt, std::nullopt, 70, std::nullopt});
        QCOMPARE(two, (*weeksFromBpd(90) + *weeksFromFl(70)) / 2);
        // With nothing measured there is no ultrasound age.
        QVERIFY(!ultrasoundWeeks({}));
    }

    // The weight typed is the one placed, else the one computed; at 30 weeks by dates the
    // standard's middle is 1559 g and one deviation 198 g (1200 g: z = -1.81; 2000 g: z = 2.23).
    void percentileOfTheWeight_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("text");
        QTest::newRow("middle") << "1559"
                                << "%50 persentil";
        // The typed text goes through the EFW rule first, so the thousands dot is read as 1559 g.
        QTest::newRow("middle, with a thousands dot") << "1.559"
                                                      << "%50 persentil";
        // Below the 10th percentile, and above the 90th in the next row, the text adds a remark
        // after a dash.
        QTest::newRow("small") << "1200"
                               << "%3 persentil — 10. persentilin altında";
        QTest::newRow("large") << "2000"
                               << "%99 persentil — 90. persentilin üstünde";
        // read is given no measurements, so there is no computed weight to fall back on and the
        // text is empty.
        QTest::newRow("no weight typed, none computed") << ""
                                                        << "";
    }
    void percentileOfTheWeight()
    {
        QFETCH(QString, typed);
        QFETCH(QString, text);
        QCOMPARE(
            read({}, 30, MeasurementInput::parse(typed, MeasurementInput::Efw)).percentileText(),
            text);
    }

    void summaryNamesEachAge()
    {
        // With BPD 90, CRL 45 and 11 weeks by dates, the summary names the CRL age first and then
        // the BPD age, joined by a middle dot.
        const Reading reading = read({90, std::nullopt, std::nullopt, std::nullopt, 45}, 11, {});
        QCOMPARE(reading.summary(),
                 QStringLiteral("CRL 11+1 hafta · BPD %1").arg(weeksText(*weeksFromBpd(90))));
        QVERIFY(!reading.redating);
        // The same CRL age, 78.7 days, against 12.5 weeks by dates, 87.5 days, is about 9 days
        // apart, which is enough to advise redating.
        QVERIFY(
            read({std::nullopt, std::nullopt, std::nullopt, std::nullopt, 45}, 12.5, {}).redating);
    }

    // Weeks by dates and the CRL age in days.
    void redating_data()
    {
        QTest::addColumn<int>("daysByDates");
        QTest::addColumn<int>("crlDays");
        QTest::addColumn<bool>("advised");
        QTest::newRow("8+0, 5 days apart") << 56 << 61 << false;
        QTest::newRow("8+0, 6 days apart") << 56 << 50 << true;
        // The band is chosen by the age by dates. 62 days is 8+6, so 6 days apart is enough, even
        // though the CRL age of 68 days, 9+5, lies in the later band.
        QTest::newRow("8+6, 6 days apart") << 62 << 68 << true;
        // From 9+0, a gap of 6 or 7 days is not enough, but 8 days is.
        QTest::newRow("9+0, 6 days apart") << 63 << 69 << false;
        QTest::newRow("9+0, 7 days apart") << 63 << 56 << false;
        QTest::newRow("9+0, 8 days apart") << 63 << 71 << true;
        QTest::newRow("13+6, 8 days apart") << 97 << 89 << true;
        // At 14+0 by dates no difference advises redating, not even 20 days.
        QTest::newRow("14+0, 20 days apart") << 98 << 78 << false;
    }
    void redating()
    {
        QFETCH(int, daysByDates);
        QFETCH(int, crlDays);
        QFETCH(bool, advised);
        // Both ages are passed in weeks, with the CRL age first.
        QCOMPARE(redatingAdvised(crlDays / 7.0, daysByDates / 7.0), advised);
    }

    // CRL 32 and 33 mm are both 10+0 weeks (70.1 and 70.8 days): against 11+1 weeks by dates
    // both are the same 8 whole days early, and both are advised alike.
    void redatingFollowsTheDaysShown_data()
    {
        QTest::addColumn<double>("crl");
        QTest::newRow("32 mm") << 32.0;
        QTest::newRow("33 mm") << 33.0;
    }
    void redatingFollowsTheDaysShown()
    {
        QFETCH(double, crl);
        // 78 days is 11+1 weeks by dates.
        const double byDates = 78 / 7.0;
        const Reading reading =
            read({std::nullopt, std::nullopt, std::nullopt, std::nullopt, crl}, byDates, {});
        QCOMPARE(weeksText(*reading.crlWeeks), QStringLiteral("10+0 hafta"));
        // daysApart returns a long, so the expected value is written 8L to give QCOMPARE matching
        // types.
        QCOMPARE(daysApart(*reading.crlWeeks, byDates), 8L);
        QVERIFY(reading.redating);
    }
};

QTEST_APPLESS_MAIN(TestFetalBiometry)
#include "tst_fetalbiometry.moc"
