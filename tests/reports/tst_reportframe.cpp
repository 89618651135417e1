/*
 * Tests the report pipeline: ReportBuilder assembles a ReportDocument, ReportPaginator::paginate
 * places its bands on pages, and ReportRenderer writes those pages to PDF. Helpers pick a page's
 * bands by kind, build a numbered patient list of any length, and run an external program,
 * returning its output. The tests cover row shading, page breaks with a header and footer on each
 * page, group headers and footers across pages, growing cells and split paragraphs, an oversized
 * header, clinic headers from settings, and line wrapping. When poppler-utils is installed, they
 * also check the PDF's page size, fonts, text and chosen page range.
 */
#include "ClinicFixture.h"
#include "reports/ClinicIdentity.h"
#include "reports/ReportBuilder.h"
#include "reports/ReportFonts.h"
#include "reports/ReportPaginator.h"
#include "reports/ReportRenderer.h"

#include <QDir>
#include <QFontMetricsF>
#include <QImage>
#include <QPdfWriter>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// A fixed print time makes footers and headers comparable against "10.03.2026 14:05".
const QDateTime PrintedAt(QDate(2026, 3, 10), QTime(14, 5));

// The body bands of a page: what lies between the page header and the page footer.
QList<PlacedBand> bodyOf(const ReportPage &page)
{
    // The title is left out as well, so a page's body holds only detail, group, summary and body
    // bands.
    QList<PlacedBand> body;
    for (const PlacedBand &band : page.bands)
        if (band.kind != BandKind::Title && band.kind != BandKind::PageHeader &&
            band.kind != BandKind::PageFooter)
            body << band;
    return body;
}

QList<PlacedBand> bandsOf(const ReportPage &page, BandKind kind)
{
    QList<PlacedBand> found;
    for (const PlacedBand &band : page.bands)
        if (band.kind == kind)
            found << band;
    return found;
}

ReportBuilder listReport(int rows)
{
    // The list has two columns with widths 0.5 and 3. Row i reads "i" and "Hasta i".
    ReportBuilder report(QStringLiteral("Liste"), PageSizes::A4Portrait, PrintedAt);
    report.title(QStringLiteral("HASTALAR"));
    report.columns({{QStringLiteral("#"), 0.5}, {QStringLiteral("Adı Soyadı"), 3}});
    for (int i = 1; i <= rows; ++i)
        report.row({QString::number(i), QStringLiteral("Hasta %1").arg(i)});
    return report;
}

QString run(const QString &program, const QStringList &arguments)
{
    // Output is returned only if the program ends within 60 seconds with exit code 0. Otherwise
    // the result is empty, so later text checks fail rather than pass on partial output.
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(60000) || process.exitCode() != 0)
        return QString();
    return QString::fromUtf8(process.readAllStandardOutput());
}

} // namespace

class TestReportFrame : public QObject
{
    Q_OBJECT

private slots:
    void shadesEvenRowsGrey();
    void longListRunsOverPagesWithHeaderOnEach();
    void groupsKeepTheirFooterAndRepeatTheirHeader();
    void cellsGrowAndLongTextsSplitAcrossPages();
    void headerTallerThanThePageStillEnds();
    void clinicHeaderFromSettings();
    void longNamesKeepToOneLine();
    void wrappedLinesFitTheirColumn();
    void pdfForEachPageSize_data();
    void pdfForEachPageSize();
    void printsTheChosenPages();
};

void TestReportFrame::shadesEvenRowsGrey()
{
    ReportBuilder report = listReport(5);
    // Rows are numbered from 1. With shading, rows 2 and 4 of five get ShadeColor on every cell,
    // and the odd rows get an invalid QColor.
    report.shadeRows();
    const PaginatedReport paginated = ReportPaginator::paginate(report.build());
    QCOMPARE(paginated.pages.size(), 1);
    const QList<PlacedBand> rows = bandsOf(paginated.pages[0], BandKind::Detail);
    QCOMPARE(rows.size(), 5);
    for (const PlacedBand &row : rows) {
        const bool grey = row.rowNumber == 2 || row.rowNumber == 4;
        for (const PlacedItem &cell : row.items)
            QCOMPARE(cell.item.background, grey ? ReportDocument::ShadeColor : QColor());
    }
    // Without shading no row is grey.
    const PaginatedReport plain = ReportPaginator::paginate(listReport(5).build());
    for (const PlacedBand &row : bandsOf(plain.pages[0], BandKind::Detail))
        QVERIFY(!row.items[0].item.background.isValid());
}

void TestReportFrame::longListRunsOverPagesWithHeaderOnEach()
{
    // 200 rows must need at least three A4 pages, so both a middle page and a last page are
    // checked.
    const ReportDocument document = listReport(200).build();
    const PaginatedReport paginated = ReportPaginator::paginate(document);
    const int pageCount = int(paginated.pages.size());
    QVERIFY(pageCount >= 3);

    QStringList printed;
    for (const ReportPage &page : paginated.pages) {
        // The title only on the first page, the column titles on every page above the rows.
        QCOMPARE(bandsOf(page, BandKind::Title).isEmpty(), page.number != 1);
        const QList<PlacedBand> headers = bandsOf(page, BandKind::PageHeader);
        QCOMPARE(headers.size(), 1);
        // A band's text joins its items with " | ", as here with the two column titles.
        QCOMPARE(headers[0].text(), QStringLiteral("# | Adı Soyadı"));

        const QList<PlacedBand> footers = bandsOf(page, BandKind::PageFooter);
        QCOMPARE(footers.size(), 1);
        QCOMPARE(
            footers[0].text(),
            QStringLiteral("10.03.2026 14:05 | Sayfa %1 / %2").arg(page.number).arg(pageCount));
        const qreal footerTop = footers[0].rect.top();
        // Every footer's bottom must sit at the page height of 297 mm minus the bottom margin,
        // within 0.01 mm, so footers are pinned to the page foot.
        QVERIFY(qAbs(footers[0].rect.bottom() - (297 - document.margins.bottom())) < 0.01);

        for (const PlacedBand &row : bodyOf(page)) {
            QCOMPARE(row.kind, BandKind::Detail);
            // The 0.01 mm tolerance absorbs floating-point error in the layout.
            QVERIFY(row.rect.top() >= headers[0].rect.bottom() - 0.01);
            QVERIFY(row.rect.bottom() <= footerTop + 0.01);
            // Item 1 is the name column. Collecting it from every page checks that each row
            // appears exactly once and in order.
            printed << row.items[1].item.text;
        }
        // On every page but the last, the space left above the footer is less than one row's
        // height, so no page breaks early.
        if (page.number < pageCount) // a full page leaves no room for another row
            QVERIFY(footerTop - bodyOf(page).last().rect.bottom() <
                    bodyOf(page).last().rect.height());
    }
    QStringList expected;
    for (int i = 1; i <= 200; ++i)
        expected << QStringLiteral("Hasta %1").arg(i);
    QCOMPARE(printed, expected);
}

void TestReportFrame::groupsKeepTheirFooterAndRepeatTheirHeader()
{
    ReportBuilder report(QStringLiteral("Gruplar"), PageSizes::A5Portrait, PrintedAt);
    // The amount column is right-aligned with weight 1 against the description's 3.
    report.columns(
        {{QStringLiteral("AÇIKLAMA"), 3}, {QStringLiteral("TUTAR"), 1, Qt::AlignRight, true}});
    Money grandTotal;
    // Groups of 1 to 9 rows meet the page end at every place of a group.
    for (int g = 1; g <= 45; ++g) {
        report.beginGroup({QStringLiteral("HASTA ADI: Grup %1").arg(g)});
        // The row count cycles through 1 to 9: g = 1 gives 2, g = 8 gives 9, and g = 9 gives 1.
        const int rows = 1 + g % 9;
        for (int r = 1; r <= rows; ++r) {
            report.row({QStringLiteral("Ödeme %1.%2").arg(g).arg(r), Money::fromLira(r)});
            grandTotal += Money::fromLira(r);
        }
        report.endGroup(QStringLiteral("TOPLAM ÖDENEN TUTAR :"));
    }
    report.totals(QStringLiteral("GENEL TOPLAM :"));
    const PaginatedReport paginated = ReportPaginator::paginate(report.build());
    QVERIFY(paginated.pages.size() > 5);

    // openGroup holds the header text of the group whose footer has not yet appeared, and is
    // carried across pages.
    QString openGroup;
    int repeatedHeaders = 0;
    for (const ReportPage &page : paginated.pages) {
        const QList<PlacedBand> body = bodyOf(page);
        QVERIFY(!body.isEmpty());
        // A footer never opens a page without rows of its group; a header never ends one.
        QVERIFY(body.first().kind != BandKind::GroupFooter);
        QVERIFY(body.first().kind != BandKind::Summary);
        QVERIFY(body.last().kind != BandKind::GroupHeader);
        for (qsizetype i = 0; i < body.size(); ++i) {
            const PlacedBand &band = body[i];
            if (band.kind == BandKind::GroupHeader) {
                // A header first on a page while a group is still open means the paginator
                // repeated that group's header on the new page.
                if (i == 0 && !openGroup.isEmpty()) {
                    // A group going on from the last page: its header again, then its rows.
                    QCOMPARE(band.text(), openGroup);
                    QCOMPARE(body[1].kind, BandKind::Detail);
                    ++repeatedHeaders;
                } else {
                    openGroup = band.text();
                }
            } else if (band.kind == BandKind::GroupFooter) {
                // A group footer must come straight after one of its detail rows.
                QCOMPARE(body[i - 1].kind, BandKind::Detail);
                openGroup.clear();
            } else if (band.kind == BandKind::Detail) {
                // Detail rows appear only inside an open group and are never the first body band
                // on a page.
                QVERIFY(!openGroup.isEmpty());
                QVERIFY(i > 0);
            }
        }
    }
    QVERIFY(repeatedHeaders > 0);

    // Sums: group 3 has rows 1..4 (10,00); the report footer has everything.
    QStringList footers;
    QString summary;
    for (const ReportPage &page : paginated.pages) {
        for (const PlacedBand &band : page.bands) {
            if (band.kind == BandKind::GroupFooter)
                footers << band.text();
            else if (band.kind == BandKind::Summary)
                summary = band.text();
        }
    }
    QCOMPARE(footers.size(), 45);
    // footers[2] belongs to group 3, which has 1 + 3 % 9 = 4 rows. The rows sum to 1 + 2 + 3 + 4 =
    // 10 lira, shown as "10,00".
    QCOMPARE(footers[2], QStringLiteral("TOPLAM ÖDENEN TUTAR : | 10,00"));
    // The summary must show the Money total built up in the same loop that wrote the rows.
    QCOMPARE(summary, QStringLiteral("GENEL TOPLAM : | ") + grandTotal.toDisplay());
}

void TestReportFrame::cellsGrowAndLongTextsSplitAcrossPages()
{
    // The 1500 words are all distinct, so a lost or doubled piece of the paragraph changes the
    // joined text.
    QStringList words;
    for (int i = 1; i <= 1500; ++i)
        words << QStringLiteral("kelime%1").arg(i);
    const QString longText = words.join(u' ');

    ReportBuilder report(QStringLiteral("Epikriz"), PageSizes::LongPortrait, PrintedAt);
    report.columns({{QStringLiteral("Kod"), 1}, {QStringLiteral("Açıklama"), 3}});
    report.row({QStringLiteral("A1"), QStringLiteral("kısa")});
    // 60 words in the wide column force this row well above the one-line first row.
    report.row({QStringLiteral("B2"), words.mid(0, 60).join(u' ')});
    report.heading(QStringLiteral("Şikayet Hikaye"));
    report.paragraph(longText);
    const PaginatedReport paginated = ReportPaginator::paginate(report.build());

    // A cell grows to its text and its row's other cells grow with it.
    const QList<PlacedBand> rows = bandsOf(paginated.pages[0], BandKind::Detail);
    QCOMPARE(rows.size(), 2);
    QVERIFY(rows[1].rect.height() > 3 * rows[0].rect.height());
    // Every cell in the grown row takes the full row height, including the short code cell.
    for (const PlacedItem &cell : rows[1].items)
        QCOMPARE(cell.rect.height(), rows[1].rect.height());
    QVERIFY(rows[1].items[1].lines.size() > 3);

    // The paragraph goes on over the pages it needs, every word once, inside the page.
    QVERIFY(paginated.pages.size() >= 2);
    QString printed;
    for (const ReportPage &page : paginated.pages) {
        const qreal footerTop = bandsOf(page, BandKind::PageFooter).first().rect.top();
        for (const PlacedBand &band : bodyOf(page)) {
            QVERIFY(band.rect.bottom() <= footerTop + 0.01);
            // Paragraph pieces are told apart from other body bands by their 9.5 point font.
            // Joined in page order, they must equal the original text exactly.
            if (band.kind == BandKind::Body && band.items.first().item.font.pointSize == 9.5)
                printed += band.items.first().item.text;
        }
    }
    QCOMPARE(printed, longText);
    // The heading stays with the start of its text.
    const QList<PlacedBand> firstBody = bodyOf(paginated.pages[0]);
    // The last body band on page 1 starts with "kelime1 ", so the paragraph begins on the same
    // page as its heading.
    QCOMPARE(firstBody.last().items.first().item.text.left(8), QStringLiteral("kelime1 "));
}

void TestReportFrame::headerTallerThanThePageStillEnds()
{
    ReportBuilder report = listReport(3);
    ReportBand tall;
    // 400 mm is taller than any page size used here. The test only needs paginate to return with
    // all three rows placed.
    tall.minHeight = 400;
    report.repeatHeaderOnEveryPage();
    ReportDocument document = report.build();
    // The tall band is put into the built document directly, ahead of the header bands from the
    // builder.
    document.pageHeader.prepend(tall);
    const PaginatedReport paginated = ReportPaginator::paginate(document);
    int rows = 0;
    for (const ReportPage &page : paginated.pages)
        rows += int(bandsOf(page, BandKind::Detail).size());
    QCOMPARE(rows, 3);
}

void TestReportFrame::clinicHeaderFromSettings()
{
    ClinicFixture fixture;
    // No settings row: empty header fields, no picture.
    ClinicIdentity clinic = ClinicIdentity::load(fixture.db());
    QVERIFY(clinic.UNVAN.isEmpty());
    QVERIFY(clinic.logo.isNull());
    ReportBuilder empty(QStringLiteral("Özet"), PageSizes::A4Portrait, PrintedAt);
    empty.clinicHeader(clinic);
    QCOMPARE(ReportPaginator::paginate(empty.build()).pages.size(), 1);

    const QString logoFile = QDir(fixture.folder()).filePath(QStringLiteral("logo.png"));
    QImage picture(40, 40, QImage::Format_RGB32);
    picture.fill(Qt::darkCyan);
    QVERIFY(picture.save(logoFile));
    // The settings row points CIKTI_KARE_LOGO at the 40 x 40 picture just saved.
    fixture.db().insert(QStringLiteral("Ayarlar"),
                        {{QStringLiteral("AYAR_NO"), 1},
                         {QStringLiteral("UNVAN"), QStringLiteral("Op. Dr.")},
                         {QStringLiteral("DOKTOR_ADI"), QStringLiteral("Ayşe Yılmaz")},
                         {QStringLiteral("MESLEK_ADI"), QStringLiteral("Kadın Doğum Uzmanı")},
                         {QStringLiteral("CIKTI_KARE_LOGO"), logoFile}});

    const auto headerOf = [](const ClinicIdentity &identity) {
        ReportBuilder report(QStringLiteral("Özet"), PageSizes::A4Portrait, PrintedAt);
        report.clinicHeader(identity);
        // The clinic header is the first band of the first page.
        return ReportPaginator::paginate(report.build()).pages[0].bands[0];
    };
    const auto pictures = [](const PlacedBand &band) {
        return std::count_if(band.items.begin(), band.items.end(),
                             [](const PlacedItem &item) { return !item.item.image.isNull(); });
    };
    PlacedBand header = headerOf(ClinicIdentity::load(fixture.db()));
    QCOMPARE(header.text(),
             QStringLiteral("Op. Dr. Ayşe Yılmaz | Kadın Doğum Uzmanı | 10.03.2026 14:05"));
    QCOMPARE(pictures(header), 1);
    // The 40 pixel picture is drawn into a 22 x 22 mm rectangle.
    QCOMPARE(header.items[0].imageRect.size(), QSizeF(22, 22));

    // The logo file was deleted, or no logo was chosen: no picture, nothing else changes.
    QVERIFY(QFile::remove(logoFile));
    header = headerOf(ClinicIdentity::load(fixture.db()));
    QCOMPARE(pictures(header), 0);
    QCOMPARE(header.text(),
             QStringLiteral("Op. Dr. Ayşe Yılmaz | Kadın Doğum Uzmanı | 10.03.2026 14:05"));
    // Clearing the logo path must also leave the header without a picture.
    fixture.db().update(QStringLiteral("Ayarlar"), {{QStringLiteral("CIKTI_KARE_LOGO"), QString()}},
                        QStringLiteral("\"AYAR_NO\" = ?"), {1});
    QCOMPARE(pictures(headerOf(ClinicIdentity::load(fixture.db()))), 0);
}

void TestReportFrame::longNamesKeepToOneLine()
{
    ClinicIdentity clinic;
    clinic.DOKTOR_ADI = QStringLiteral("Gülşen Işıkoğlu Çağlayan");
    clinic.MESLEK_ADI = QStringLiteral("Kadın Hastalıkları ve Doğum Uzmanı");
    clinic.ADRES = QStringLiteral("Atatürk Cad. No: 12 Şişli / İstanbul");
    // A4 pairs with a long title and A5 with a short one, so each page width is tried with names
    // that must stay on one line.
    const std::pair<QSizeF, QString> cases[] = {
        {PageSizes::A4Portrait, QStringLiteral("Kadın Hastalıkları ve Doğum Uzmanı Op. Dr.")},
        {PageSizes::A5Portrait, QStringLiteral("Op. Dr.")},
    };
    for (const auto &[pageSize, title] : cases) {
        clinic.UNVAN = title;
        ReportBuilder summary(QStringLiteral("Özet"), pageSize, PrintedAt);
        summary.clinicHeader(clinic);
        ReportBuilder document(QStringLiteral("Epikriz"), pageSize, PrintedAt);
        document.documentHeader(clinic);
        for (ReportBuilder *report : {&summary, &document}) {
            // Both clinicHeader and documentHeader are checked on each page size.
            const PlacedBand header = ReportPaginator::paginate(report->build()).pages[0].bands[0];
            // The address column may wrap; the names and the profession may not.
            for (const PlacedItem &item : header.items)
                QVERIFY2(item.item.text == clinic.ADRES || item.lines.size() <= 1,
                         qPrintable(item.item.text + QStringLiteral(" on %1 mm: %2 lines")
                                                         .arg(pageSize.width())
                                                         .arg(item.lines.size())));
        }
    }
}

void TestReportFrame::wrappedLinesFitTheirColumn()
{
    // Every broken line, shaped as it is painted, fits inside its cell; the lines together are
    // the text; a word is cut only when it is longer than a line.
    const QString texts[] = {
        QStringLiteral("Bağdat Cad. Çiğdem Sok. No: 14/3 Kızıltoprak Kadıköy İSTANBUL "
                       "ŞİŞLİ ÜSKÜDAR ĞİRESUN AVAVAVAV Tetete WAWAWA Yoyoyo"),
        QStringLiteral("ÇokUzunBirKelimeBoşluksuzYazılmışÇokUzunBirKelimeBoşluksuzYazılmış"),
        QStringLiteral("iki  boşluklu   metin    burada     uzun      bir      adres"),
        QStringLiteral("Kombine e\u0301 işaretli metin, uzun uzun uzun uzun uzun uzun uzun"),
        QStringLiteral("Ünlü Üşüyen Öğretmen İğdır Ilgaz Ağrı Çorum Şırnak Iğdır Gümüşhane"),
    };
    for (const QString &text : texts) {
        ReportBuilder report(QStringLiteral("Liste"), PageSizes::A4Portrait, PrintedAt);
        // The address column gets 1 of 5 width parts, so every text below must wrap.
        report.columns({{QStringLiteral("#"), 4}, {QStringLiteral("Adres"), 1}});
        report.row({QStringLiteral("1"), text});
        const PlacedBand row =
            bandsOf(ReportPaginator::paginate(report.build()).pages[0], BandKind::Detail)[0];
        const PlacedItem &cell = row.items[1];
        QVERIFY2(cell.lines.size() > 1, qPrintable(text));
        const QFontMetricsF metrics(ReportFonts::font(cell.item.font));
        // The inner width is the cell width minus padding on both sides, converted from
        // millimetres to font units with DotsPerMm. It is compared with the measured width of each
        // trimmed line.
        const qreal inner = (cell.rect.width() - 2 * cell.item.padding) * ReportFonts::DotsPerMm;
        QString joined;
        for (const TextLine &line : cell.lines) {
            joined += line.text;
            QVERIFY2(metrics.horizontalAdvance(line.text.trimmed()) <= inner + 0.01,
                     qPrintable(line.text));
            QVERIFY(line.baseline.x() >= cell.rect.left());
        }
        // Lines keep their spaces, including the doubled ones, so joining them gives back the text
        // exactly.
        QCOMPARE(joined, text);
        // Apart from the text with no spaces, every line but the last ends in a space, so breaks
        // fall only after spaces.
        if (!text.startsWith(QStringLiteral("ÇokUzun"))) {
            for (const TextLine &line : cell.lines.first(cell.lines.size() - 1))
                QVERIFY2(line.text.endsWith(u' '), qPrintable(line.text));
        }
    }
}

void TestReportFrame::pdfForEachPageSize_data()
{
    QTest::addColumn<QSizeF>("pageSize");
    QTest::addColumn<QString>("pdfinfoSize");
    // pdfinfo reports sizes in points at 72 per inch. For example, 350 mm / 25.4 × 72 ≈ 992, which
    // gives 595 x 992 for 210 x 350 mm.
    QTest::newRow("A4 dikey") << PageSizes::A4Portrait << QStringLiteral("595 x 842");
    QTest::newRow("A4 yatay") << PageSizes::A4Landscape << QStringLiteral("842 x 595");
    QTest::newRow("A5 dikey") << PageSizes::A5Portrait << QStringLiteral("420 x 595");
    QTest::newRow("210 x 350") << PageSizes::LongPortrait << QStringLiteral("595 x 992");
}

void TestReportFrame::pdfForEachPageSize()
{
    QFETCH(QSizeF, pageSize);
    QFETCH(QString, pdfinfoSize);
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        QSKIP("poppler-utils is not installed");

    ClinicIdentity clinic;
    clinic.UNVAN = QStringLiteral("Özel Çağlayan Kadın Sağlığı Polikliniği");
    clinic.DOKTOR_ADI = QStringLiteral("Op. Dr. Gülşen Işıkoğlu");
    clinic.MESLEK_ADI = QStringLiteral("Kadın Hastalıkları ve Doğum Uzmanı");
    clinic.ADRES = QStringLiteral("Atatürk Cad. No: 12 Şişli / İstanbul");
    clinic.TELEFON = QStringLiteral("0212 555 00 00");
    ReportBuilder report(QStringLiteral("Deneme"), pageSize, PrintedAt);
    report.documentHeader(clinic).title(QStringLiteral("EPİKRİZ RAPORU"));
    report.field(QStringLiteral("Hasta Adı Soyadı"), QStringLiteral("Şükriye Öztürk"));
    report.heading(QStringLiteral("TEŞHİSLER"));
    report.paragraph(QStringLiteral("ĞÜŞİÖÇ ğüşıöç"));

    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("rapor.pdf"));
    QVERIFY(ReportRenderer::writePdf(ReportPaginator::paginate(report.build()), file));

    const QString text =
        run(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), file, QStringLiteral("-")});
    // The title was set in mixed case but must appear as "ÖZEL ÇAĞLAYAN KADIN", with ı raised to
    // I.
    for (const QString &expected :
         {QStringLiteral("ÖZEL ÇAĞLAYAN KADIN"), QStringLiteral("EPİKRİZ RAPORU"),
          QStringLiteral("Şükriye Öztürk"), QStringLiteral("ĞÜŞİÖÇ ğüşıöç"),
          QStringLiteral("Atatürk Cad."), QStringLiteral("Sayfa 1 / 1")})
        QVERIFY2(text.contains(expected), qPrintable(expected + QStringLiteral(" in:\n") + text));

    // Every font is embedded: the lines under the heading all end "yes" in the "emb" column.
    const QStringList fonts =
        run(QStringLiteral("pdffonts"), {file}).split(u'\n', Qt::SkipEmptyParts).mid(2);
    QVERIFY(!fonts.isEmpty());
    for (const QString &font : fonts) {
        QVERIFY2(font.contains(QStringLiteral("DejaVuSans")), qPrintable(font));
        const QStringList columns = font.split(u' ', Qt::SkipEmptyParts);
        // The line ends with the emb, sub and uni columns followed by an object number and
        // generation, so emb is the fifth token from the end.
        QVERIFY2(columns.size() >= 6 && columns[columns.size() - 5] == QStringLiteral("yes"),
                 qPrintable(font));
    }
    const QString info = run(QStringLiteral("pdfinfo"), {file});
    QVERIFY2(info.contains(QStringLiteral("Page size:       ") + pdfinfoSize), qPrintable(info));
    // The small report must come out as exactly one page.
    QVERIFY(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+1\\n"))));
}

void TestReportFrame::printsTheChosenPages()
{
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        QSKIP("poppler-utils is not installed");
    // 300 rows give at least four pages, so every range below has pages to pick from.
    const PaginatedReport report = ReportPaginator::paginate(listReport(300).build());
    const int pages = int(report.pages.size());
    QVERIFY(pages >= 4);

    struct Case
    {
        ReportRenderer::PageRange range;
        int printed;
        QString firstFooter;
    };
    // {2, 3} prints two pages. {3, 0} prints from page 3 to the end. {pages, pages + 5} is cut
    // back to the last page. An empty range prints everything. Footers keep their numbering from
    // the whole report.
    const Case cases[] = {
        {{2, 3}, 2, QStringLiteral("Sayfa 2 / %1").arg(pages)},
        {{3, 0}, pages - 2, QStringLiteral("Sayfa 3 / %1").arg(pages)},
        {{pages, pages + 5}, 1, QStringLiteral("Sayfa %1 / %1").arg(pages)},
        {{}, pages, QStringLiteral("Sayfa 1 / %1").arg(pages)},
    };
    QTemporaryDir dir;
    for (const Case &c : cases) {
        // Every case writes to the same path through a new QPdfWriter.
        const QString file = dir.filePath(QStringLiteral("sayfalar.pdf"));
        QPdfWriter writer(file);
        // preparePage sets the writer to the report's page size before render draws the chosen
        // range.
        ReportRenderer::preparePage(writer, report.pageSize);
        QVERIFY(ReportRenderer::render(report, writer, c.range));
        const QString info = run(QStringLiteral("pdfinfo"), {file});
        QVERIFY2(
            info.contains(QRegularExpression(QStringLiteral("Pages:\\s+%1\\n").arg(c.printed))),
            qPrintable(info));
        // -l 1 limits the extraction to the first printed page, where the expected footer must
        // appear.
        const QString firstPage = run(QStringLiteral("pdftotext"),
                                      {QStringLiteral("-l"), QStringLiteral("1"),
                                       QStringLiteral("-layout"), file, QStringLiteral("-")});
        QVERIFY2(firstPage.contains(c.firstFooter), qPrintable(firstPage));
    }
}

QTEST_MAIN(TestReportFrame)
#include "tst_reportframe.moc"
