#pragma once

#include "reports/PaginatedReport.h"

#include <QDialog>

class Choosers;
class Prompter;
class ReportPageView;
class QSpinBox;

// The print preview every report is shown in. From it the user prints ("Yazdır", choosing the
// printer and the pages in the print dialog) or saves the report as a PDF file ("PDF olarak
// kaydet"). Pages are painted as they come into sight.
class ReportPreviewDialog : public QDialog
{
    Q_OBJECT

public:
    ReportPreviewDialog(const ReportDocument &document, Choosers &choosers, Prompter &prompter,
                        QWidget *parent = nullptr);

    // Shows the report and returns when the preview is closed.
    static void preview(const ReportDocument &document, Choosers &choosers, Prompter &prompter,
                        QWidget *parent);

    const PaginatedReport &report() const { return m_report; }

    // "Yazdır": asks for the printer and the pages and prints them.
    void print();
    // "PDF olarak kaydet": asks for a file name and writes the report there.
    void saveAsPdf();

private:
    void buildToolBar();

    PaginatedReport m_report;
    Choosers &m_choosers;
    Prompter &m_prompter;
    ReportPageView *m_view;
    QSpinBox *m_pageBox = nullptr;
};
