#pragma once

#include "screens/summary/GeneralSummaryWorkflow.h"

#include <QDialog>

#include <functional>
#include <memory>

class QLabel;
class ClinicContext;

namespace Ui {
class TFormGENELOZETI;
}

// The general summary screen, "RAPORLAMA MUAYENE DETAY VE ÖZET": counts and totals of the
// clinic's activity for a period, shown and printed. Opened from the polyclinic screen.
class TFormGENELOZETI : public QDialog
{
    Q_OBJECT

public:
    // Shows what a report button prints; by default the print preview.
    using ReportViewer = std::function<void(const ReportDocument &)>;

    explicit TFormGENELOZETI(ClinicContext &ctx);
    ~TFormGENELOZETI() override;

    // Opens the screen as its own window; opener stays disabled until it is closed.
    static TFormGENELOZETI *open(ClinicContext &ctx, QWidget *opener);

    void setReportViewer(ReportViewer viewer) { m_viewer = std::move(viewer); }

private:
    using Period = GeneralSummaryWorkflow::Period;

    void buildFigures();
    void showPeriod(Period period);
    void loadFigures();
    void applyBilledOnly(bool on);
    void printReport();

    ClinicContext &m_ctx;
    std::unique_ptr<Ui::TFormGENELOZETI> m_ui;
    GeneralSummaryWorkflow m_workflow;
    ReportViewer m_viewer;
    QList<QLabel *> m_captions;
    QList<QLabel *> m_values;
};
