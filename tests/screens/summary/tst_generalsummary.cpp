/*
 * Checks the general summary of a clinic's counts and money. A fixed set of examinations,
 * admissions and prescriptions is stored around a fixed today, and each period is asked of
 * GeneralSummaryWorkflow. Its title and figures are then compared both as values and as the lines
 * of its printed report. The same rows drive the TFormGENELOZETI screen, whose buttons and date
 * pickers run the workflow and whose labels show its figures. They also drive the preview dialog,
 * which saves the report as PDF through the fixture's file chooser and prompter. Each test builds
 * and fills its own ClinicFixture, so no state passes between tests.
 */
#include "ClinicFixture.h"
#include "PrintedText.h"
#include "core/DateText.h"
#include "core/Money.h"
#include "reports/ReportPaginator.h"
#include "screens/summary/GeneralSummaryWorkflow.h"
#include "screens/summary/TFormGENELOZETI.h"
#include "ui/ReportPreviewDialog.h"
#include "ui/TypedDateTimeEdit.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QtTest>

using Period = GeneralSummaryWorkflow::Period;
using Figure = GeneralSummaryWorkflow::Figure;

namespace {

// Days from the fixture's today, 10.03.2026.
QDate day(int offset)
{
    // Dates are given as offsets so the expected figures can be read as days before or after
    // today; for example day(-8) is 02.03.2026 and day(-1) is 09.03.2026, the ends of the range
    // row.
    return QDate(2026, 3, 10).addDays(offset);
}

// The charged price is turned into money units so it sums with the list prices, which are stored
// the same way; billed and control are passed as the 0 or 1 the summary counts.
void addExamination(Database &db, int offset, int service, int chargedLira, int billed, int control)
{
    db.insert(QStringLiteral("MUAYENE_TAKIP"),
              {{QStringLiteral("TARIH"), DateText::toSqlDate(day(offset))},
               {QStringLiteral("FATURA_HIZMET_NO"), service},
               {QStringLiteral("FATURA_FIYATI"), Money::fromLira(chargedLira).units()},
               {QStringLiteral("FATURALI"), billed},
               {QStringLiteral("KONTROL"), control}});
}

// Every admission counts toward the admissions figure; its Kabul text is what the status figures
// (finished, waiting, cancelled, absent) are split by.
void addAdmission(Database &db, int offset, const QString &kabul)
{
    db.insert(QStringLiteral("Randevu"),
              {{QStringLiteral("Tarih"), DateText::toSqlDate(day(offset))},
               {QStringLiteral("Kabul"), kabul}});
}

// A prescription is only a dated row, so the summary can count it by date alone.
void addPrescription(Database &db, int offset)
{
    db.insert(QStringLiteral("ANA_Receteler"),
              {{QStringLiteral("Tarih"), DateText::toSqlDate(day(offset))}});
}

// A small clinic: services 10 (1.000 TL) and 11 (500 TL); service 99 does not exist.
void fillRows(Database &db)
{
    // List prices live in their own table keyed by service number. The discount is therefore the
    // sum of the list prices of a period's examinations minus what they were charged. An
    // examination whose service number has no row adds no list price.
    for (const auto &[no, lira] : {std::pair{10, 1000}, std::pair{11, 500}})
        db.insert(QStringLiteral("MUAYENE_ISLEM_TANIMLARI"),
                  {{QStringLiteral("HIZMET_NO"), no},
                   {QStringLiteral("HIZMETIN_TANIMI"), QStringLiteral("Hizmet %1").arg(no)},
                   {QStringLiteral("HIZMETIN_FIYATI"), Money::fromLira(lira).units()}});
    // Today is 10.03.2026, so this row lies three days ahead: the week, month and all-time rows
    // count it, while today and yesterday do not.
    addExamination(db, 3, 10, 900, 1, 0); // in the future
    addExamination(db, 0, 10, 800, 1, 0);
    addExamination(db, 0, 11, 500, 0, 1);
    addExamination(db, -1, 11, 450, 0, 0);
    // Seven days back is the last day the week counts; the row at -8 just below falls outside it.
    addExamination(db, -7, 10, 1000, 1, 1);
    addExamination(db, -8, 99, 300, 1, 0);  // its service is gone
    addExamination(db, -30, 11, 600, 0, 0); // charged above the list price
    // At -31 this is one day past the month: the month row counts 7 examinations, and the all-time
    // row reaches 9 with this row and the one at -400.
    addExamination(db, -31, 10, 700, 1, 0);
    addExamination(db, -400, 10, 1000, 0, 0);
    // Admissions sit on the examination days, with extra ones today and yesterday, so admissions
    // and examinations differ per period; these 11 rows make the all-time admissions figure.
    const QList<std::pair<int, QString>> admissions = {
        {3, "0"},  {0, "1"},  {0, "0"},   {0, "3"},   {-1, "2"},  {-1, "1"},
        {-7, "1"}, {-8, "3"}, {-30, "2"}, {-31, "1"}, {-400, "1"}};
    for (const auto &[offset, kabul] : admissions)
        addAdmission(db, offset, kabul);
    // Prescriptions sit on the examination days, so in each test row the prescription count equals
    // the examination count.
    for (int offset : {3, 0, 0, -1, -7, -8, -30, -31, -400})
        addPrescription(db, offset);
}

void fillClinic(Database &db)
{
    db.transaction([&] { fillRows(db); });
}

// Reads the figures in Figure order, the order of the captions in the printout, so whole lists
// compare at once.
QStringList valuesOf(const GeneralSummaryWorkflow &workflow)
{
    QStringList values;
    for (int i = 0; i < GeneralSummaryWorkflow::FigureCount; ++i)
        values << workflow.value(Figure(i));
    return values;
}

// The lines of the printed summary below its title.
QStringList printedLines(const ReportDocument &document)
{
    return printedLines(document, BandKind::Body);
}

// Paginates the document and returns the text of the third band on the first page, where the
// period title prints; the first band holds the settings header, as the screen test checks.
QString titleBandText(const ReportDocument &document)
{
    return ReportPaginator::paginate(document).pages[0].bands[2].text();
}

// These are the figures of a workflow that has shown no period yet. Money figures print as a plain
// 0 here, whereas a period with no rows shows them as 0,00.
const QStringList Zeros = {"0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0"};

} // namespace

class TestGeneralSummary : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void periods_data();
    void periods();
    void opensWithZerosAndPrintsThem();
    void reversedRangeIsRefused();
    void billedOnlyHidesTwoFigures();
    void screenShowsAndPrintsTheMonth();
    void previewSavesPdf();
};

void TestGeneralSummary::initTestCase()
{
    // Keeps file dialogs as Qt widgets, so the fixture's choosers answer them instead of a native
    // dialog.
    QApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
}

// Each row gives a period and the range ends, which are left null for the fixed periods. It also
// gives the title expected and the figures in Figure order.
void TestGeneralSummary::periods_data()
{
    QTest::addColumn<Period>("period");
    QTest::addColumn<QDate>("first");
    QTest::addColumn<QDate>("last");
    QTest::addColumn<QString>("title");
    // Admissions, examinations, control, prescriptions, charged, discount, billed, unbilled,
    // finished, waiting, cancelled, absent.
    QTest::addColumn<QStringList>("values");

    // Worked money for today: 800 + 500 = 1.300,00 charged against list prices 1.000 + 500 =
    // 1.500, so the discount is 200,00; one examination is billed and one unbilled.
    QTest::newRow("bugün") << Period::Today << QDate() << QDate() << QStringLiteral("BUGUNÜN ÖZETİ")
                           << QStringList{"3", "2", "1", "2", "1.300,00", "200,00",
                                          "1", "1", "1", "1", "1",        "0"};
    // Yesterday has one examination, charged 450 against a 500 list price, hence a discount of
    // 50,00.
    QTest::newRow("dün") << Period::Yesterday << QDate() << QDate() << QStringLiteral("DÜNÜN ÖZETİ")
                         << QStringList{"2", "1", "0", "1", "450,00", "50,00",
                                        "0", "1", "1", "0", "0",      "1"};
    // Today, the seven days before it and the future; not the eighth day back.
    QTest::newRow("hafta") << Period::LastWeek << QDate() << QDate()
                           << QStringLiteral("SON BİR HAFTANIN ÖZETİ")
                           << QStringList{"7", "5", "2", "5", "3.650,00", "350,00",
                                          "3", "2", "3", "2", "1",        "1"};
    // The gone service adds no list price and 600 was charged for 500: the discount turns
    // negative.
    QTest::newRow("ay") << Period::LastMonth << QDate() << QDate()
                        << QStringLiteral("SON BİR AYIN ÖZETİ")
                        << QStringList{"9", "7", "2", "7", "4.550,00", "-50,00",
                                       "4", "3", "3", "2", "2",        "2"};
    // All time adds the -31 and -400 rows to the month. That gives 4.550 + 700 + 1.000 = 6.250,00
    // charged against 6.500 of list prices, a discount of 250,00.
    QTest::newRow("tüm zamanlar") << Period::AllTime << QDate() << QDate()
                                  << QStringLiteral("TÜM ZAMANLARIN ÖZETİ")
                                  << QStringList{"11", "9", "2", "9", "6.250,00", "250,00",
                                                 "5",  "4", "5", "2", "2",        "2"};
    // Both ends count, so -8 to -1 takes the rows at -1, -7 and -8. Charged is 450 + 1.000 + 300 =
    // 1.750,00, against list prices of 500 + 1.000 + 0 for the gone service, a discount of
    // -250,00.
    QTest::newRow("aralık, iki uç dahil")
        << Period::Range << day(-8) << day(-1)
        << QStringLiteral("02.03.2026 ile 09.03.2026 ARALIĞI ÖZETİ")
        << QStringList{"4", "3", "1", "3", "1.750,00", "-250,00", "2", "1", "2", "0", "1", "1"};
    // A range with no rows still succeeds, is titled by its dates and shows money as 0,00.
    QTest::newRow("satırsız aralık")
        << Period::Range << day(-200) << day(-100)
        << QStringLiteral("22.08.2025 ile 30.11.2025 ARALIĞI ÖZETİ")
        << QStringList{"0", "0", "0", "0", "0,00", "0,00", "0", "0", "0", "0", "0", "0"};
}

// Each data row gets a fresh fixture, shows its period and checks the title and figures against
// the same expectations. It then checks the printed report the same way.
void TestGeneralSummary::periods()
{
    QFETCH(Period, period);
    QFETCH(QDate, first);
    QFETCH(QDate, last);
    QFETCH(QString, title);
    QFETCH(QStringList, values);

    ClinicFixture fixture;
    fillClinic(fixture.db());
    GeneralSummaryWorkflow workflow(fixture.context());
    QVERIFY(workflow.showPeriod(period, first, last));
    QCOMPARE(workflow.title(), title);
    QCOMPARE(valuesOf(workflow), values);
    // A period that is shown must raise no message through the prompter.
    QVERIFY(fixture.prompter.messages().isEmpty());

    // The printout: the title, then each caption, one blank and its value as shown.
    const ReportDocument document = *workflow.report();
    QCOMPARE(titleBandText(document), title);
    // Each printed line is the caption, one space and the value text exactly as the workflow shows
    // it.
    QStringList expected;
    for (int i = 0; i < GeneralSummaryWorkflow::FigureCount; ++i)
        expected << GeneralSummaryWorkflow::caption(Figure(i)) + u' ' + values[i];
    QCOMPARE(printedLines(document), expected);
}

void TestGeneralSummary::opensWithZerosAndPrintsThem()
{
    ClinicFixture fixture;
    fillClinic(fixture.db());
    GeneralSummaryWorkflow workflow(fixture.context());
    // Before any period is chosen, the range defaults to three weeks ending today: 10.03.2026
    // minus 21 days is 17.02.2026, the same start the screen's picker shows.
    QCOMPARE(workflow.rangeStart(), QDate(2026, 2, 17));
    QCOMPARE(workflow.rangeEnd(), QDate(2026, 3, 10));
    QCOMPARE(valuesOf(workflow), Zeros);
    QVERIFY(workflow.title().isEmpty());

    // No settings row: the header prints empty, the figures print as shown.
    const QStringList lines = printedLines(*workflow.report());
    // The report prints before any period is chosen: twelve lines, with admissions first, the
    // charged total fifth and absent last.
    QCOMPARE(lines.size(), 12);
    QCOMPARE(lines.first(), QStringLiteral("TOPLAM HASTA KABUL  : 0"));
    QCOMPARE(lines[4], QStringLiteral("MUAYENE TOPLAM TUTAR  : 0"));
    QCOMPARE(lines.last(), QStringLiteral("TOPLAM GELMEYEN KABUL  : 0"));
}

void TestGeneralSummary::reversedRangeIsRefused()
{
    ClinicFixture fixture;
    fillClinic(fixture.db());
    GeneralSummaryWorkflow workflow(fixture.context());
    // Today is shown first so the refusal below can be seen to leave the title and figures as they
    // were.
    QVERIFY(workflow.showPeriod(Period::Today));
    const QStringList today = valuesOf(workflow);

    // A start after the end is refused with a message; the workflow keeps what it last showed.
    QVERIFY(!workflow.showPeriod(Period::Range, day(-1), day(-8)));
    QCOMPARE(fixture.prompter.lastText(),
             QStringLiteral("Başlangıç tarihi Bitiş tarihinden sonra olamaz."));
    QCOMPARE(workflow.title(), QStringLiteral("BUGUNÜN ÖZETİ"));
    QCOMPARE(valuesOf(workflow), today);

    // The same day at both ends is one day.
    QVERIFY(workflow.showPeriod(Period::Range, day(0), day(0)));
    // A one-day range on today gives today's figures, so both ends are inclusive and equal ends
    // are not an empty range.
    QCOMPARE(valuesOf(workflow), today);
}

void TestGeneralSummary::billedOnlyHidesTwoFigures()
{
    ClinicFixture fixture;
    fillClinic(fixture.db());
    // Billed-only mode is switched on in the shared context before the workflow and screen are
    // built from it.
    fixture.context().billedOnly().switchOn();
    GeneralSummaryWorkflow workflow(fixture.context());
    QVERIFY(workflow.showPeriod(Period::AllTime));
    // Counting does not change: the billed-only mode only hides.
    QCOMPARE(workflow.value(Figure::Examinations), QStringLiteral("9"));
    QCOMPARE(workflow.value(Figure::Billed), QStringLiteral("5"));

    const QStringList lines = printedLines(*workflow.report());
    // The billed and unbilled lines are dropped, 12 - 2 = 10. The discount therefore stays at
    // index 5 and finished moves from 8 to 6, and no remaining line mentions billing.
    QCOMPARE(lines.size(), 10);
    QCOMPARE(lines[5], QStringLiteral("MUAYENE TOPLAM İNDİRİM  : 250,00"));
    QCOMPARE(lines[6], QStringLiteral("TOPLAM BİTEN KABUL  : 5"));
    for (const QString &line : lines)
        QVERIFY(!line.contains(QStringLiteral("FATURA")));

    // The screen hides both the caption label and the value label of the two figures, found here
    // by object name.
    TFormGENELOZETI screen(fixture.context());
    screen.show();
    QVERIFY(QTest::qWaitForWindowExposed(&screen));
    for (const char *name : {"captionBilled", "valueBilled", "captionUnbilled", "valueUnbilled"})
        QVERIFY(!screen.findChild<QLabel *>(QLatin1String(name))->isVisible());
    QVERIFY(screen.findChild<QLabel *>(QStringLiteral("valueExaminations"))->isVisible());

    // Switched off while the screen is open: the two figures come back.
    fixture.context().billedOnly().switchOff();
    // The screen follows the switch while it is open, without being reopened.
    QVERIFY(screen.findChild<QLabel *>(QStringLiteral("valueBilled"))->isVisible());
}

void TestGeneralSummary::screenShowsAndPrintsTheMonth()
{
    ClinicFixture fixture;
    fillClinic(fixture.db());
    // A settings row supplies what the report prints in its header band.
    fixture.db().insert(QStringLiteral("Ayarlar"),
                        {{QStringLiteral("AYAR_NO"), 1},
                         {QStringLiteral("UNVAN"), QStringLiteral("Özel Poliklinik")},
                         {QStringLiteral("DOKTOR_ADI"), QStringLiteral("Op. Dr. Gülşen Işık")},
                         {QStringLiteral("MESLEK_ADI"), QStringLiteral("Kadın Doğum Uzmanı")}});

    QWidget opener;
    opener.show();
    // open keeps the opener disabled while the screen is up and enables it again after the screen
    // closes.
    TFormGENELOZETI *screen = TFormGENELOZETI::open(fixture.context(), &opener);
    QVERIFY(QTest::qWaitForWindowExposed(screen));
    QVERIFY(!opener.isEnabled());
    QCOMPARE(screen->windowTitle(), QStringLiteral("RAPORLAMA MUAYENE DETAY VE ÖZET"));
    // The pickers start on the same three-week range the workflow opens with.
    QCOMPARE(screen->findChild<DateEdit *>(QStringLiteral("startDate"))->date(), day(-21));
    QCOMPARE(screen->findChild<DateEdit *>(QStringLiteral("endDate"))->date(), day(0));
    const auto label = [&](const QString &name) {
        return screen->findChild<QLabel *>(name)->text();
    };
    // Before a button is clicked, the labels show the plain zeros.
    QCOMPARE(label(QStringLiteral("valueAdmissions")), QStringLiteral("0"));
    QCOMPARE(label(QStringLiteral("valueCharged")), QStringLiteral("0"));
    QCOMPARE(label(QStringLiteral("captionDiscount")), QStringLiteral("MUAYENE TOPLAM İNDİRİM  :"));

    // The month button runs the month period, so the labels match the month row of periods_data.
    QTest::mouseClick(screen->findChild<QPushButton *>(QStringLiteral("monthButton")),
                      Qt::LeftButton);
    QCOMPARE(label(QStringLiteral("periodTitle")), QStringLiteral("SON BİR AYIN ÖZETİ"));
    QCOMPARE(label(QStringLiteral("valueExaminations")), QStringLiteral("7"));
    QCOMPARE(label(QStringLiteral("valueCharged")), QStringLiteral("4.550,00"));
    QCOMPARE(label(QStringLiteral("valueDiscount")), QStringLiteral("-50,00"));
    QCOMPARE(label(QStringLiteral("valueAbsent")), QStringLiteral("2"));

    // The range button reads the pickers.
    screen->findChild<DateEdit *>(QStringLiteral("startDate"))->setDate(day(-8));
    screen->findChild<DateEdit *>(QStringLiteral("endDate"))->setDate(day(-1));
    QTest::mouseClick(screen->findChild<QPushButton *>(QStringLiteral("rangeButton")),
                      Qt::LeftButton);
    QCOMPARE(label(QStringLiteral("periodTitle")),
             QStringLiteral("02.03.2026 ile 09.03.2026 ARALIĞI ÖZETİ"));
    QCOMPARE(label(QStringLiteral("valueDiscount")), QStringLiteral("-250,00"));

    QList<ReportDocument> shown;
    // The viewer hook catches the report the report button would show, so it can be paginated and
    // checked without a preview window.
    screen->setReportViewer([&](const ReportDocument &document) { shown << document; });
    QTest::mouseClick(screen->findChild<QPushButton *>(QStringLiteral("reportButton")),
                      Qt::LeftButton);
    QCOMPARE(shown.size(), 1);
    const PaginatedReport printed = ReportPaginator::paginate(shown[0]);
    QCOMPARE(printed.pages.size(), 1);
    // The header band joins the settings fields and the fixture's current date and time, separated
    // by bars.
    QCOMPARE(printed.pages[0].bands[0].text(),
             QStringLiteral("Özel Poliklinik Op. Dr. Gülşen Işık | Kadın Doğum Uzmanı | "
                            "10.03.2026 10:00"));
    QCOMPARE(titleBandText(shown[0]), QStringLiteral("02.03.2026 ile 09.03.2026 ARALIĞI ÖZETİ"));
    QCOMPARE(printedLines(shown[0]).size(), 12);
    QCOMPARE(printedLines(shown[0])[5], QStringLiteral("MUAYENE TOPLAM İNDİRİM  : -250,00"));

    // A screenshot is saved only when the environment variable names a folder.
    if (!qEnvironmentVariableIsEmpty("KORVELA_SCREENSHOTS"))
        screen->grab().save(QDir(qEnvironmentVariable("KORVELA_SCREENSHOTS"))
                                .filePath(QStringLiteral("TFormGENELOZETI.png")));

    screen->close();
    // Polls, since the opener may be enabled again only after the close is processed by the event
    // loop.
    QTRY_VERIFY(opener.isEnabled());
}

void TestGeneralSummary::previewSavesPdf()
{
    ClinicFixture fixture;
    fillClinic(fixture.db());
    GeneralSummaryWorkflow workflow(fixture.context());
    QVERIFY(workflow.showPeriod(Period::LastMonth));

    // The preview paginates the report itself; the fixture's choosers answer file dialogs from a
    // queue and record each question asked.
    ReportPreviewDialog preview(*workflow.report(), fixture.choosers, fixture.prompter);
    QCOMPARE(preview.report().pages.size(), 1);
    auto *save = preview.findChild<QAction *>(QStringLiteral("savePdfAction"));
    QVERIFY(save);
    QCOMPARE(save->text(), QStringLiteral("PDF olarak kaydet"));

    // Cancelled: nothing written, nothing said.
    save->trigger();
    // With no answer queued, the save is cancelled: no PDF is written and no message is raised.
    QVERIFY(QDir(fixture.folder()).entryList({QStringLiteral("*.pdf")}).isEmpty());

    const QString file = QDir(fixture.folder()).filePath(QStringLiteral("ozet"));
    // The queued name has no extension, and the file is written with .pdf added.
    fixture.choosers.answers << file;
    save->trigger();
    // The recorded question joins the dialog title, the suggested file name and the filter with
    // bars; the suggested name carries the period title.
    QCOMPARE(fixture.choosers.asked.last(),
             QStringLiteral("PDF olarak kaydet|Genel Özet - SON BİR AYIN ÖZETİ.pdf|"
                            "PDF dosyaları (*.pdf)"));
    QVERIFY(QFile::exists(file + QStringLiteral(".pdf")));
    QVERIFY(fixture.prompter.messages().isEmpty());

    // A folder that cannot be written to: said so.
    fixture.choosers.answers << QStringLiteral("/nonexistent-folder/ozet.pdf");
    save->trigger();
    QCOMPARE(fixture.prompter.lastText(),
             QStringLiteral("PDF dosyası yazılamadı: /nonexistent-folder/ozet.pdf"));

    // What the PDF file says.
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        QSKIP("pdftotext (poppler-utils) is not installed: the PDF file's text is not checked");
    // Given "-" as its output, pdftotext writes the extracted text to standard output.
    QProcess pdftotext;
    pdftotext.start(QStringLiteral("pdftotext"),
                    {file + QStringLiteral(".pdf"), QStringLiteral("-")});
    QVERIFY(pdftotext.waitForFinished());
    const QString text = QString::fromUtf8(pdftotext.readAllStandardOutput());
    QVERIFY2(text.contains(QStringLiteral("SON BİR AYIN ÖZETİ")), qPrintable(text));
    // The discount line is accepted with one or two spaces before the colon, as text extraction
    // may not keep the caption's double space.
    QVERIFY2(text.contains(QStringLiteral("MUAYENE TOPLAM İNDİRİM : -50,00")) ||
                 text.contains(QStringLiteral("MUAYENE TOPLAM İNDİRİM  : -50,00")),
             qPrintable(text));
}

QTEST_MAIN(TestGeneralSummary)
#include "tst_generalsummary.moc"
