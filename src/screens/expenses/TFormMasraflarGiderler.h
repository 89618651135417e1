#pragma once

#include "screens/expenses/ExpenseWorkflow.h"

#include <QDialog>

#include <functional>

class ClinicContext;
class DateEdit;
class FormattedListModel;
class MoneyEdit;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTableView;

// "Masraflar & Giderler": the clinic's running costs entered, listed by period and group with
// their total, deleted and printed. Esc closes it.
class TFormMasraflarGiderler : public QDialog
{
    Q_OBJECT

public:
    // Shows what "RAPORLA" prints; by default the print preview.
    using ReportViewer = std::function<void(const ReportDocument &)>;

    explicit TFormMasraflarGiderler(ClinicContext &ctx);

    void setReportViewer(ReportViewer viewer) { m_viewer = std::move(viewer); }

private:
    QWidget *buildEntry();
    QWidget *buildFigures();
    QWidget *buildFilterRow();
    void save();
    void filter();
    void showFilter(const ExpenseRepository::Filter &filter);
    void removeCurrent();
    void openGroups();
    // Fills both group lists anew, keeping what each shows.
    void fillGroups();
    // Reads the list and the day's and month's figures again.
    void reload();
    void focusField(ExpenseWorkflow::Field field);

    ClinicContext &m_ctx;
    ExpenseWorkflow m_workflow;
    ReportViewer m_viewer;
    QLineEdit *m_name = nullptr;
    QPlainTextEdit *m_note = nullptr;
    MoneyEdit *m_amount = nullptr;
    QComboBox *m_group = nullptr;
    QPushButton *m_daily = nullptr;
    QPushButton *m_monthly = nullptr;
    DateEdit *m_start = nullptr;
    DateEdit *m_end = nullptr;
    QComboBox *m_filterGroup = nullptr;
    QLabel *m_total = nullptr;
    QTableView *m_grid = nullptr;
    FormattedListModel *m_model = nullptr;
};
