/*
 * Builds a 400-row patient list into a report and opens it in a preview dialog. The dialog is then
 * driven through its named toolbar actions, its page spin box, keys on the page view and zoom.
 * Both tests share ShownPreview, whose show() must succeed before its view pointer is usable.
 * Widgets and actions are looked up by object name, so a renamed object makes findChild return
 * null.
 */
#include "ClinicFixture.h"
#include "reports/ReportBuilder.h"
#include "ui/ReportPageView.h"
#include "ui/ReportPreviewDialog.h"

#include <QAction>
#include <QLabel>
#include <QSpinBox>
#include <QtTest>

namespace {

ReportDocument longList(int rows)
{
    ReportBuilder report(QStringLiteral("Uzun Liste"), PageSizes::A4Portrait,
                         QDateTime(QDate(2026, 3, 10), QTime(14, 5)));
    report.title(QStringLiteral("HASTALAR"));
    report.columns({{QStringLiteral("#"), 0.5}, {QStringLiteral("Adı Soyadı"), 3}});
    for (int i = 1; i <= rows; ++i)
        report.row({QString::number(i), QStringLiteral("Hasta %1").arg(i)});
    return report.build();
}

// A preview of a long list, shown.
struct ShownPreview
{
    ClinicFixture fixture;
    // Declared after fixture so it is built after it: the dialog takes the fixture's choosers and
    // prompter.
    ReportPreviewDialog preview{longList(400), fixture.choosers, fixture.prompter};
    ReportPageView *view = nullptr;

    bool show()
    {
        preview.resize(900, 700);
        preview.show();
        view = preview.findChild<ReportPageView *>();
        // False when the window never got exposed or the dialog holds no ReportPageView.
        return QTest::qWaitForWindowExposed(&preview) && view;
    }
};

} // namespace

class TestReportPreview : public QObject
{
    Q_OBJECT

private slots:
    void movesBetweenPagesAndFollowsTheScroll();
    void zoomKeepsThePageInSight();
};

void TestReportPreview::movesBetweenPagesAndFollowsTheScroll()
{
    ShownPreview shown;
    QVERIFY(shown.show());
    ReportPreviewDialog &preview = shown.preview;
    ReportPageView *view = shown.view;
    auto *pageBox = preview.findChild<QSpinBox *>(QStringLiteral("pageBox"));
    QVERIFY(pageBox);
    const int pages = int(preview.report().pages.size());
    // More than five pages are needed so that first, last, previous and next give distinct page
    // numbers.
    QVERIFY(pages > 5);
    QCOMPARE(preview.findChild<QLabel *>(QStringLiteral("pageCountLabel"))->text().trimmed(),
             QStringLiteral("/ %1").arg(pages));
    QCOMPARE(pageBox->value(), 1);

    const auto trigger = [&](const char *name) {
        preview.findChild<QAction *>(QLatin1String(name))->trigger();
        return pageBox->value();
    };
    QCOMPARE(trigger("lastPageAction"), pages);
    QCOMPARE(view->currentPage(), pages);
    QCOMPARE(trigger("previousPageAction"), pages - 1);
    QCOMPARE(trigger("firstPageAction"), 1);
    // Previous on the first page stays at 1 rather than wrapping.
    QCOMPARE(trigger("previousPageAction"), 1);
    QCOMPARE(trigger("nextPageAction"), 2);

    pageBox->setValue(4);
    QCOMPARE(view->currentPage(), 4);

    // Scrolling by the keyboard moves the page number along.
    view->setFocus();
    QTest::keyClick(view, Qt::Key_End);
    QCOMPARE(pageBox->value(), pages);
    QTest::keyClick(view, Qt::Key_Home);
    QCOMPARE(pageBox->value(), 1);
    for (int i = 0; i < 6; ++i)
        QTest::keyClick(view, Qt::Key_PageDown);
    // Six PageDown presses from page 1 only need to move past it; the exact page depends on the
    // page and viewport heights.
    QVERIFY2(pageBox->value() > 1, qPrintable(QString::number(pageBox->value())));
    QCOMPARE(pageBox->value(), view->currentPage());

    // The pages in sight are painted: white paper in the middle of the view.
    const QImage picture = view->viewport()->grab().toImage();
    // A light pixel (lightness over 200) at the viewport's centre counts as painted paper.
    QCOMPARE(picture.pixelColor(picture.width() / 2, picture.height() / 2).lightness() > 200, true);
}

void TestReportPreview::zoomKeepsThePageInSight()
{
    ShownPreview shown;
    QVERIFY(shown.show());
    ReportPreviewDialog &preview = shown.preview;
    ReportPageView *view = shown.view;
    // At first the page fills the view's width.
    QVERIFY(qAbs(view->zoom() * preview.report().pageSize.width() - view->viewport()->width()) <
            30);
    view->showPage(3);
    const qreal fitted = view->zoom();
    preview.findChild<QAction *>(QStringLiteral("zoomInAction"))->trigger();
    QVERIFY(view->zoom() > fitted);
    QCOMPARE(view->currentPage(), 3);
    preview.findChild<QAction *>(QStringLiteral("fitPageAction"))->trigger();
    QVERIFY(view->zoom() * preview.report().pageSize.height() <= view->viewport()->height());
    QCOMPARE(view->currentPage(), 3);
    for (int i = 0; i < 30; ++i)
        view->zoomOut();
    // Thirty steps out must still leave the zoom above zero.
    QVERIFY(view->zoom() > 0);
    QCOMPARE(view->currentPage(), 3);
}

QTEST_MAIN(TestReportPreview)
#include "tst_reportpreview.moc"
