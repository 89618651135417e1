/*
 * Paginates a ReportDocument once, in the constructor, and shows the result in a ReportPageView.
 * It builds a toolbar whose print, PDF, zoom, fit and page actions call into the view or into this
 * dialog. A spin box and the view keep each other's page number in step. Printing goes through
 * QPrintDialog and ReportRenderer::render. Saving asks Choosers for a file name and calls
 * ReportRenderer::writePdf. Either failure is reported through Prompter::warn. preview runs the
 * dialog modally and maximised.
 */
#include "ReportPreviewDialog.h"

#include "core/Choosers.h"
#include "core/Prompter.h"
#include "reports/ReportPaginator.h"
#include "reports/ReportRenderer.h"
#include "ui/ReportPageView.h"

#include <QAction>
#include <QGuiApplication>
#include <QLabel>
#include <QPrintDialog>
#include <QPrinter>
#include <QScreen>
#include <QSpinBox>
#include <QStyle>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Adds an action with an object name and an optional shortcut. The tooltip shows the shortcut in
// the platform's own notation, such as "Yazdır (Ctrl+P)" where Print is Ctrl+P.
QAction *toolAction(QToolBar *toolBar, const char *name, const QIcon &icon, const QString &text,
                    const QKeySequence &shortcut = {})
{
    QAction *action = toolBar->addAction(icon, text);
    action->setObjectName(QLatin1String(name));
    action->setShortcut(shortcut);
    // With the default empty shortcut, the tooltip is the text alone.
    action->setToolTip(shortcut.isEmpty() ? text
                                          : text + QStringLiteral(" (") +
                                                shortcut.toString(QKeySequence::NativeText) + u')');
    return action;
}

// A button that needs no words (the zoom and page arrows): its icon alone, or its text where
// the desktop's theme has no icon for it.
QAction *iconOnly(QToolBar *toolBar, QAction *action)
{
    // widgetForAction gives the button the toolbar made for the action; when it is not a
    // QToolButton, the style is left as it was.
    if (auto *button = qobject_cast<QToolButton *>(toolBar->widgetForAction(action)))
        button->setToolButtonStyle(Qt::ToolButtonIconOnly);
    return action;
}

} // namespace

ReportPreviewDialog::ReportPreviewDialog(const ReportDocument &document, Choosers &choosers,
                                         Prompter &prompter, QWidget *parent)
    : QDialog(parent)
    , m_report(ReportPaginator::paginate(document))
    , m_choosers(choosers)
    , m_prompter(prompter)
    , m_view(new ReportPageView(m_report, this))
{
    setObjectName(QStringLiteral("ReportPreviewDialog"));
    setWindowTitle(QStringLiteral("Baskı Önizleme - ") + document.name);
    setWindowFlags(windowFlags() | Qt::WindowMinMaxButtonsHint);
    buildToolBar();
    // Focus on the view lets the Home, End, + and − keys reach it at once.
    m_view->setFocus();

    // Never larger than the screen's free area (a 1366×768 screen has less than 800 pixels).
    const QRect room =
        (parent ? parent->screen() : QGuiApplication::primaryScreen())->availableGeometry();
    // Example: if the free area is 1366×728, the dialog becomes 1000×728.
    resize(QSize(1000, 800).boundedTo(room.size()));
    // This puts the dialog's centre on the centre of the free area.
    move(room.center() - rect().center());
}

void ReportPreviewDialog::buildToolBar()
{
    auto *toolBar = new QToolBar(this);
    // Every button shows text beside its icon unless iconOnly switches it.
    toolBar->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    // With zero margins and spacing, the toolbar and the view reach the dialog's edges. The
    // stretch of 1 gives the view all the extra height.
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(toolBar);
    layout->addWidget(m_view, 1);

    connect(toolAction(toolBar, "printAction", QIcon::fromTheme(QStringLiteral("document-print")),
                       QStringLiteral("Yazdır"), QKeySequence::Print),
            &QAction::triggered, this, &ReportPreviewDialog::print);
    connect(toolAction(toolBar, "savePdfAction", style()->standardIcon(QStyle::SP_DialogSaveButton),
                       QStringLiteral("PDF olarak kaydet"), QKeySequence::Save),
            &QAction::triggered, this, &ReportPreviewDialog::saveAsPdf);
    toolBar->addSeparator();
    // toolAction has already added the action by the time iconOnly runs, so widgetForAction can
    // find its button.
    connect(iconOnly(toolBar, toolAction(toolBar, "zoomOutAction",
                                         QIcon::fromTheme(QStringLiteral("zoom-out")),
                                         QStringLiteral("Uzaklaştır"), QKeySequence::ZoomOut)),
            &QAction::triggered, m_view, &ReportPageView::zoomOut);
    connect(iconOnly(toolBar, toolAction(toolBar, "zoomInAction",
                                         QIcon::fromTheme(QStringLiteral("zoom-in")),
                                         QStringLiteral("Yakınlaştır"), QKeySequence::ZoomIn)),
            &QAction::triggered, m_view, &ReportPageView::zoomIn);
    connect(toolAction(toolBar, "fitWidthAction",
                       QIcon::fromTheme(QStringLiteral("zoom-fit-width")),
                       QStringLiteral("Sayfa genişliği")),
            &QAction::triggered, m_view, &ReportPageView::fitWidth);
    connect(toolAction(toolBar, "fitPageAction", QIcon::fromTheme(QStringLiteral("zoom-fit-best")),
                       QStringLiteral("Tam sayfa")),
            &QAction::triggered, m_view, &ReportPageView::fitPage);
    toolBar->addSeparator();

    // The spin box range and the " / n " label both use this one count.
    const int pages = m_view->pageCount();
    connect(iconOnly(toolBar, toolAction(toolBar, "firstPageAction",
                                         style()->standardIcon(QStyle::SP_MediaSkipBackward),
                                         QStringLiteral("İlk sayfa"))),
            &QAction::triggered, m_view, [this] { m_view->showPage(1); });
    // showPage clamps, so on page 1 this stays there, and with no pages it does nothing.
    connect(iconOnly(toolBar, toolAction(toolBar, "previousPageAction",
                                         style()->standardIcon(QStyle::SP_MediaSeekBackward),
                                         QStringLiteral("Önceki sayfa"))),
            &QAction::triggered, m_view, [this] { m_view->showPage(m_view->currentPage() - 1); });
    m_pageBox = new QSpinBox(toolBar);
    m_pageBox->setObjectName(QStringLiteral("pageBox"));
    // With no pages the range is 0..0 and the value is 0; otherwise the range is 1..pages and the
    // box starts at 1.
    m_pageBox->setRange(std::min(1, pages), pages);
    m_pageBox->setValue(std::min(1, pages));
    // valueChanged fires only on Enter or loss of focus, so typing "12" does not jump to page 1
    // first.
    m_pageBox->setKeyboardTracking(false);
    m_pageBox->setButtonSymbols(QAbstractSpinBox::NoButtons);
    m_pageBox->setAlignment(Qt::AlignRight);
    toolBar->addWidget(m_pageBox);
    auto *count = new QLabel(QStringLiteral(" / %1 ").arg(pages), toolBar);
    count->setObjectName(QStringLiteral("pageCountLabel"));
    toolBar->addWidget(count);
    connect(iconOnly(toolBar, toolAction(toolBar, "nextPageAction",
                                         style()->standardIcon(QStyle::SP_MediaSeekForward),
                                         QStringLiteral("Sonraki sayfa"))),
            &QAction::triggered, m_view, [this] { m_view->showPage(m_view->currentPage() + 1); });
    connect(iconOnly(toolBar, toolAction(toolBar, "lastPageAction",
                                         style()->standardIcon(QStyle::SP_MediaSkipForward),
                                         QStringLiteral("Son sayfa"))),
            &QAction::triggered, m_view, [this] { m_view->showPage(m_view->pageCount()); });

    // A page number typed in the box scrolls the view to that page.
    connect(m_pageBox, &QSpinBox::valueChanged, m_view, &ReportPageView::showPage);
    connect(m_view, &ReportPageView::currentPageChanged, m_pageBox, [this](int page) {
        // The blocker keeps valueChanged silent here; otherwise each scroll would call showPage
        // again and snap the page to the top of the view.
        const QSignalBlocker quiet(m_pageBox);
        m_pageBox->setValue(page);
    });
}

void ReportPreviewDialog::preview(const ReportDocument &document, Choosers &choosers,
                                  Prompter &prompter, QWidget *parent)
{
    // The dialog lives on the stack: exec blocks until it closes, and the dialog is destroyed on
    // return.
    ReportPreviewDialog dialog(document, choosers, prompter, parent);
    // Maximising overrides the size and position set in the constructor.
    dialog.setWindowState(Qt::WindowMaximized);
    dialog.exec();
}

void ReportPreviewDialog::print()
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(m_report.name);
    // With full page, coordinates start at the paper's corner rather than at the printable area.
    printer.setFullPage(true);
    ReportRenderer::preparePage(printer, m_report.pageSize);
    QPrintDialog dialog(&printer, this);
    // The bounds are at least 1..1, so a report without pages still gives the dialog a valid
    // range.
    dialog.setMinMax(1, std::max(1, m_view->pageCount()));
    dialog.setOption(QAbstractPrintDialog::PrintPageRange);
    dialog.setOption(QAbstractPrintDialog::PrintCurrentPage);
    if (dialog.exec() != QDialog::Accepted)
        return;
    // pages stays default-constructed unless one of the two choices below was made.
    ReportRenderer::PageRange pages;
    if (printer.printRange() == QPrinter::PageRange) {
        pages = {printer.fromPage(), printer.toPage()};
    } else if (printer.printRange() == QPrinter::CurrentPage) {
        // The current page comes from the view and is used for both ends of the range.
        pages = {m_view->currentPage(), m_view->currentPage()};
    }
    // On failure the warning names the printer.
    if (!ReportRenderer::render(m_report, printer, pages))
        m_prompter.warn(QStringLiteral("Rapor yazdırılamadı: ") + printer.printerName());
}

void ReportPreviewDialog::saveAsPdf()
{
    // The proposed name is the report's name with ".pdf".
    QString fileName = m_choosers.saveFile(QStringLiteral("PDF olarak kaydet"),
                                           m_report.name + QStringLiteral(".pdf"),
                                           QStringLiteral("PDF dosyaları (*.pdf)"));
    // An empty name means the user cancelled.
    if (fileName.isEmpty())
        return;
    // ".pdf" is added only when it is missing, in any case: "rapor" becomes "rapor.pdf", while
    // "rapor.PDF" is kept as it is.
    if (!fileName.endsWith(QStringLiteral(".pdf"), Qt::CaseInsensitive))
        fileName += QStringLiteral(".pdf");
    if (!ReportRenderer::writePdf(m_report, fileName))
        m_prompter.warn(QStringLiteral("PDF dosyası yazılamadı: ") + fileName);
}
