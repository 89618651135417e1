/*
 * Lays out the detailed ultrasound report through ReportBuilder's chained calls: the header and
 * patient fields, the biometry boxes built by hand as one band, an optional computed summary, the
 * growth chart, then five headed groups of fields. Each printed value is read from the stored row
 * by column name through DetailedUltrasound::text, and Caption pairs a printed label with that
 * column.
 */
#include "DetailedUltrasoundReport.h"

#include "core/DateText.h"
#include "reports/ClinicIdentity.h"
#include "reports/ReportBuilder.h"

namespace {

// Height given to the growth chart drawing, in the builder's layout units.
constexpr qreal ChartHeight = 70;

struct Caption
{
    const char *title;
    const char *column;
};

// The measurements side by side, each a box with its name over its value.
ReportBand measurementBoxes(const DetailedUltrasound &u, qreal width)
{
    // Six boxes; the first title carries a trailing space, which the trimmed() below removes
    // before printing.
    const Caption boxes[] = {{"BPD ", "BPD"}, {"HC", "HC"},   {"AC", "AC"},
                             {"FL", "FL"},    {"EFW", "EFW"}, {"CRL", "CRL"}};
    const ReportFont captionFont{9, true};
    const ReportFont valueFont{9.5};
    // Each box gets an equal share: a width of 180 gives 30 per box, placed at x = 0, 30, 60, 90,
    // 120 and 150.
    const qreal boxWidth = width / std::size(boxes);
    const qreal captionHeight = ReportBuilder::lineHeight(captionFont);
    ReportBand band;
    for (qsizetype i = 0; i < qsizetype(std::size(boxes)); ++i) {
        ReportItem caption;
        caption.x = i * boxWidth;
        caption.width = boxWidth;
        caption.height = captionHeight;
        caption.text = QString::fromUtf8(boxes[i].title).trimmed();
        caption.font = captionFont;
        caption.alignment = Qt::AlignHCenter | Qt::AlignTop;
        caption.background = ReportDocument::ShadeColor;
        // The caption is framed on every side but the bottom and the value on every side but the
        // top, so the pair reads as one box split by the shade.
        caption.frame = ReportEdge::Left | ReportEdge::Top | ReportEdge::Right;
        // The value starts as a copy of its caption, keeping x, width and alignment, and then gets
        // its own y, height, text, font, no background and its own frame.
        ReportItem value = caption;
        value.y = captionHeight;
        value.height = ReportBuilder::lineHeight(valueFont);
        value.text = u.text(QString::fromLatin1(boxes[i].column));
        value.font = valueFont;
        value.background = QColor();
        value.frame = ReportEdge::Left | ReportEdge::Bottom | ReportEdge::Right;
        value.stretchToBand = true;
        band.items << caption << value;
    }
    return band;
}

// Writes the heading and then one field per caption in the given order; titles are decoded as
// UTF-8 because they hold Turkish letters, while column names are plain Latin-1.
void fields(ReportBuilder &report, const DetailedUltrasound &u, const QString &heading,
            std::initializer_list<Caption> captions)
{
    report.heading(heading);
    for (const Caption &caption : captions)
        report.field(QString::fromUtf8(caption.title), u.text(QString::fromLatin1(caption.column)));
}

} // namespace

namespace DetailedUltrasoundReport {

ReportDocument build(const ClinicIdentity &clinic, const DetailedUltrasoundPrint &print,
                     const QDateTime &printedAt)
{
    const DetailedUltrasound &u = print.ultrasound;
    // The printing time comes from the caller rather than the clock, so the same inputs always
    // build the same document.
    ReportBuilder report(QStringLiteral("Detaylı USG"), PageSizes::LongPortrait, printedAt);
    report.documentHeader(clinic).title(QStringLiteral("DETAYLI USG RAPORU"));
    // The identity number and phone come from the print data, not from the stored ultrasound row.
    report.field(QStringLiteral("Kimlik No"), print.tcNo)
        .field(QStringLiteral("Hasta Adı Soyadı"), u.HASTA_ADI)
        .field(QStringLiteral("Hasta Telefon No"), print.phone)
        .field(QStringLiteral("Muayene Tarihi"), DateText::toText(u.TARIH))
        .field(QStringLiteral("Protokol No"), u.PROTOKOL_NO)
        .field(QStringLiteral("Muayene NOTU"), u.text(QStringLiteral("ACIKLAMA")))
        .spacer(2)
        .field(QStringLiteral("S.A.T"), DateText::toText(u.SAT))
        .field(QStringLiteral("Gebelik Haftası"), u.text(QStringLiteral("HAFTA")))
        .field(QStringLiteral("Termin"), u.text(QStringLiteral("TERMIN")));

    report.heading(QStringLiteral("FETAL BİYOMETRİK ÖLÇÜMLER"))
        .band(measurementBoxes(u, report.contentWidth()));
    // An empty summary adds neither the spacer nor the line.
    const QString computed = u.reading().summary();
    if (!computed.isEmpty())
        report.spacer(1).line(computed, Qt::AlignLeft, ReportFont{8.5, false, true});
    // The chart is drawn whatever the growth list holds, including when it is empty.
    report.spacer(2).drawing(std::make_shared<GrowthChart>(print.growth), ChartHeight);

    fields(report, u, QStringLiteral("DETAYLI FETAL ANATOMİ"),
           {{"Beyin Yapısı/Yapıları", "BEYIN"},
            {"Kafa Şekli ve Boyutu", "KAFA"},
            {"Dudaklar", "DUDAK"},
            {"Burun Kemiği Ölçümü", "BURUN"},
            {"Kalp", "KALP"},
            {"Akciğerler", "AKCIGER"},
            {"Abdomen", "ABDOMEN"},
            {"Omurga", "OMURGA"},
            {"Ekstremiteler", "EKSTREMITE"},
            {"Genital Organlar", "GENITAL"}});
    fields(report, u, QStringLiteral("PLASENTA VE AMNİYOTİK SIVI"),
           {{"Plasenta Lokallizasyonu", "PLASENTA_LOKALIZOSYONU"},
            {"Plasental Grade", "PLASENTA_GRADE"},
            {"Amniyotik Sıvı Miktarı (AFI)", "AFI"}});
    fields(report, u, QStringLiteral("GEBELİK RİSK DEĞERLENDİRMESİ"),
           {{"Risk Durumu", "RISK"},
            {"Anomaliler", "ANOMALILER"},
            {"İkiz veya Çoğul Gebelik", "IKIZCOGUL_GEBELIK"}});
    fields(report, u, QStringLiteral("ULTRASON BULGULARI (ÖZET)"),
           {{"Normal Bulgular", "NORMAL_BULGULAR"}, {"Anormal Bulgular", "ANORMAL_BULGULAR"}});
    // The first label contains a line break, so its title text spans two lines.
    fields(report, u, QStringLiteral("DOKTOR NOTLARI VE ÖNERİLER"),
           {{"Bulgulara göre \r\nGenel Değerlendirme", "GENEL_DEGERLENDIRME"},
            {"Takip Planı", "TAKIP_PLANI"},
            {"Hasta Bilgilendirmesi", "HASTA_BILGILENDIRME"}});
    // The left footer text is empty; the right one is "Sayfa " followed by the page-number marker.
    report.pageFooter(QString(), QStringLiteral("Sayfa ") + ReportDocument::PageNumber);
    return report.build();
}

} // namespace DetailedUltrasoundReport
