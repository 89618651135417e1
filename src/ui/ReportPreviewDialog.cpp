#include "ReportPreviewDialog.h"

#include "core/Choosers.h"
#include "core/Prompter.h"
#include "reports/ReportPaginator.h"
#include "reports/ReportRenderer.h"

#include <QAction>
#include <QGuiApplication>
#include <QPrinter>
#include <QScreen>
#include <QStyle>
#include <QToolBar>
#include <QToolButton>

ReportPreviewDialog::ReportPreviewDialog(const ReportDocument &document, Choosers &choosers,
                                         Prompter &prompter, QWidget *parent)
    : QPrintPreviewDialog(parent)
    , m_report(ReportPaginator::paginate(document))
    , m_choosers(choosers)
    , m_prompter(prompter)
{
    setObjectName(QStringLiteral("ReportPreviewDialog"));
    setWindowTitle(QStringLiteral("Baskı Önizleme - ") + document.name);
    QPrinter *device = printer();
    device->setDocName(document.name);
    device->setFullPage(true);
    ReportRenderer::preparePage(*device, document.pageSize);
    connect(this, &QPrintPreviewDialog::paintRequested, this,
            [this](QPrinter *target) { ReportRenderer::render(m_report, *target); });

    if (auto *toolBar = findChild<QToolBar *>()) {
        toolBar->addSeparator();
        QAction *save = toolBar->addAction(style()->standardIcon(QStyle::SP_DialogSaveButton),
                                           QStringLiteral("PDF olarak kaydet"));
        save->setObjectName(QStringLiteral("savePdfAction"));
        save->setShortcut(QKeySequence::Save);
        if (auto *button = qobject_cast<QToolButton *>(toolBar->widgetForAction(save)))
            button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        connect(save, &QAction::triggered, this, &ReportPreviewDialog::saveAsPdf);
    }
    // Never larger than the screen's free area (a 1366×768 screen has less than 800 pixels).
    const QRect room =
        (parent ? parent->screen() : QGuiApplication::primaryScreen())->availableGeometry();
    resize(QSize(1000, 800).boundedTo(room.size()));
    move(room.center() - rect().center());
}

void ReportPreviewDialog::preview(const ReportDocument &document, Choosers &choosers,
                                  Prompter &prompter, QWidget *parent)
{
    ReportPreviewDialog dialog(document, choosers, prompter, parent);
    dialog.setWindowState(Qt::WindowMaximized);
    dialog.exec();
}

void ReportPreviewDialog::saveAsPdf()
{
    QString fileName = m_choosers.saveFile(QStringLiteral("PDF olarak kaydet"),
                                           m_report.name + QStringLiteral(".pdf"),
                                           QStringLiteral("PDF dosyaları (*.pdf)"));
    if (fileName.isEmpty())
        return;
    if (!fileName.endsWith(QStringLiteral(".pdf"), Qt::CaseInsensitive))
        fileName += QStringLiteral(".pdf");
    if (!ReportRenderer::writePdf(m_report, fileName))
        m_prompter.warn(QStringLiteral("PDF dosyası yazılamadı: ") + fileName);
}
