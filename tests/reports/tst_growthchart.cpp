/*
 * Checks that GrowthChart::pointsOf turns detailed ultrasound reports into weight points for a
 * single pregnancy, and that the built and paginated detailed ultrasound report carries exactly
 * one GrowthChart on its first page. report() makes a minimal DetailedUltrasound with only SAT,
 * TARIH and an EFW text.
 */
#include "db/DetailedUltrasound.h"
#include "reports/ClinicIdentity.h"
#include "reports/DetailedUltrasoundReport.h"
#include "reports/GrowthChart.h"
#include "reports/ReportPaginator.h"

#include <QTest>

namespace {

DetailedUltrasound report(const QDate &sat, const QDate &date, const QString &weight)
{
    DetailedUltrasound u;
    u.SAT = sat;
    u.TARIH = date;
    u.texts.insert(QStringLiteral("EFW"), weight);
    return u;
}

} // namespace

class TestGrowthChart : public QObject
{
    Q_OBJECT

private slots:
    // One pregnancy's weighings become points; those of another pregnancy and those without
    // a weight in grams or without both dates do not.
    void pointsOfOnePregnancy()
    {
        const QDate sat(2025, 7, 1);
        // Weeks come from each report's own SAT to TARIH. The first report gives 140 days / 7 =
        // 20. The second has SAT + 7 and date SAT + 210, giving 203 / 7 = 29. Four reports must be
        // dropped: the earlier pregnancy, "normal", the null SAT and the date before SAT.
        const QList<DetailedUltrasound> reports{
            report(sat, sat.addDays(20 * 7), QStringLiteral("331")),
            report(sat.addDays(7), sat.addDays(30 * 7), QStringLiteral("1559 g")),
            report(sat.addDays(-400), sat.addDays(-200), QStringLiteral("1200")),
            report(sat, sat.addDays(32 * 7), QStringLiteral("normal")),
            report(sat, sat.addDays(33 * 7), QStringLiteral("1.900")),
            report(QDate(), sat.addDays(34 * 7), QStringLiteral("2200")),
            report(sat, sat.addDays(-3), QStringLiteral("10")),
        };
        const QList<GrowthPoint> points = GrowthChart::pointsOf(reports, sat);
        QCOMPARE(points.size(), 3);
        QCOMPARE(points[0].weeks, 20.0);
        QCOMPARE(points[0].grams, 331.0);
        QCOMPARE(points[1].weeks, 29.0); // by its own S.A.T
        QCOMPARE(points[1].grams, 1559.0);
        QCOMPARE(points[2].grams, 1900.0); // written with a thousands dot
    }

    // The printed report carries the chart with the pregnancy's points, on the first page.
    void printedReportCarriesTheChart()
    {
        DetailedUltrasoundPrint print;
        print.ultrasound = report(QDate(2025, 7, 1), QDate(2026, 3, 10), QStringLiteral("3003"));
        // Two growth points are given, only the second flagged true. The chart must hold both.
        print.growth = {{30, 1500, false}, {36, 3003, true}};
        const PaginatedReport paginated = ReportPaginator::paginate(DetailedUltrasoundReport::build(
            ClinicIdentity(), print, QDateTime(QDate(2026, 3, 10), QTime(10, 0))));
        QList<const GrowthChart *> charts;
        // dynamic_cast picks GrowthChart drawings out of every item on the first page, so any
        // other drawings are ignored.
        for (const PlacedBand &band : paginated.pages.first().bands)
            for (const PlacedItem &item : band.items)
                if (const auto *chart = dynamic_cast<const GrowthChart *>(item.item.drawing.get()))
                    charts << chart;
        QCOMPARE(charts.size(), 1);
        QCOMPARE(charts.first()->points().size(), 2);
    }
};

QTEST_MAIN(TestGrowthChart)
#include "tst_growthchart.moc"
