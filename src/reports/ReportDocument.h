#pragma once

#include <QColor>
#include <QFlags>
#include <QImage>
#include <QList>
#include <QMarginsF>
#include <QSizeF>
#include <QString>

#include <memory>

class QPainter;
class QRectF;

// Paper of the clinic's printed documents, width × height in millimetres.
namespace PageSizes {
inline constexpr QSizeF A4Portrait{210, 297};
inline constexpr QSizeF A4Landscape{297, 210};
inline constexpr QSizeF A5Portrait{148, 210};
inline constexpr QSizeF LongPortrait{210, 350};
} // namespace PageSizes

// A font by point size, so that it prints the same size on every device.
struct ReportFont
{
    qreal pointSize = 9;
    bool bold = false;
    bool italic = false;
};

enum class ReportEdge
{
    Left = 1,
    Top = 2,
    Right = 4,
    Bottom = 8
};
Q_DECLARE_FLAGS(ReportEdges, ReportEdge)
Q_DECLARE_OPERATORS_FOR_FLAGS(ReportEdges)

// A picture drawn by code into its item when the page is painted, so that it is as sharp on
// paper and in a PDF file as the text around it.
class ReportDrawing
{
public:
    virtual ~ReportDrawing() = default;
    // area is in the device's units; dotsPerMm turns millimetres (line widths, letter
    // heights) into them.
    virtual void paint(QPainter &painter, const QRectF &area, qreal dotsPerMm) const = 0;
};

// One text or picture on a band. Position and size are millimetres from the band's top left
// corner (the page's left margin). A text grows downwards to hold all of its lines, and what
// lies below it on the band moves down with it.
struct ReportItem
{
    qreal x = 0;
    qreal y = 0;
    qreal width = 0;
    qreal height = 0; // the least height
    QString text;     // "\n" breaks a line
    ReportFont font;
    Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignTop;
    QColor color = Qt::black;
    QColor background; // none when invalid
    ReportEdges frame;
    QImage image; // drawn instead of the text, scaled into the item, shape kept
    std::shared_ptr<const ReportDrawing> drawing; // drawn into the item, instead of the text
    bool stretchToBand = false; // fills the band's height, as the cells of a table row do
    qreal padding = 0.8;        // space between the frame and the text
};

enum class BandKind
{
    Title,       // top of the first page
    PageHeader,  // top of every page, below the title on the first
    GroupHeader, // opens a group of rows
    Detail,      // one data row; counted for shading
    GroupFooter, // closes the group opened last
    Summary,     // report footer: totals
    Body,        // anything else in the flow: fields, headings, paragraphs
    PageFooter   // bottom of every page
};

struct ReportBand
{
    BandKind kind = BandKind::Body;
    QList<ReportItem> items;
    qreal minHeight = 0;
    // Not left alone at the bottom of a page: moves to the next page with the band after it.
    bool keepWithNext = false;
    // A group header printed again at the top of each page its group continues on.
    bool repeatOnNewPage = false;
};

// A whole report as data: page, bands and what the paginator needs to know. Built in memory
// from queries; nothing of it is kept in the database.
struct ReportDocument
{
    // Replaced in the page footer by the page number and the number of pages.
    static inline const QString PageNumber = QStringLiteral("[Page#]");
    static inline const QString PageCount = QStringLiteral("[TotalPages#]");
    // Background of the even detail rows when rows are shaded.
    static inline const QColor ShadeColor = QColor(0xE4, 0xE4, 0xE4);

    QString name; // window and PDF title, proposed file name
    QSizeF pageSize = PageSizes::A4Portrait;
    QMarginsF margins{12, 10, 12, 10};
    bool rowShading = false; // counting detail rows from 1, the even ones are grey

    QList<ReportBand> title;
    QList<ReportBand> pageHeader;
    QList<ReportBand> body;
    QList<ReportBand> pageFooter;

    qreal contentWidth() const { return pageSize.width() - margins.left() - margins.right(); }
};
