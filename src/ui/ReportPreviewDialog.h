#pragma once

#include "reports/PaginatedReport.h"

#include <QPrintPreviewDialog>

class Choosers;
class Prompter;

// The print preview every report is shown in. From it the user prints (choosing the printer
// in the print dialog) or saves the report as a PDF file ("PDF olarak kaydet").
class ReportPreviewDialog : public QPrintPreviewDialog
{
    Q_OBJECT

public:
    ReportPreviewDialog(const ReportDocument &document, Choosers &choosers, Prompter &prompter,
                        QWidget *parent = nullptr);

    // Shows the report and returns when the preview is closed.
    static void preview(const ReportDocument &document, Choosers &choosers, Prompter &prompter,
                        QWidget *parent);

    const PaginatedReport &report() const { return m_report; }

    // "PDF olarak kaydet": asks for a file name and writes the report there.
    void saveAsPdf();

private:
    PaginatedReport m_report;
    Choosers &m_choosers;
    Prompter &m_prompter;
};
