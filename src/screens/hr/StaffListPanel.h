#pragma once

#include "db/StaffRepository.h"
#include "ui/ClinicGrid.h"

#include <QWidget>

#include <functional>

class ClinicContext;
class DateEdit;
class FormattedListModel;
class QLineEdit;
class QTableView;
class ReportDocument;
class StaffWorkflow;

// What sets the three lists of the human resources screen apart.
struct StaffListKind
{
    StaffRepository::Register which;
    QString gridName;
    QStringList titles;
    QString nameCaption;
    QString documentNameCaption; // a second search box, by the document's name; none when empty
    int startDaysBack;           // where the date filter's start picker starts
    QList<int> moneyColumns;
    ClinicGrid::WidthRules widths;

    static const StaffListKind Members;
    static const StaffListKind Payments;
    static const StaffListKind Documents;
};

// One list of the human resources screen: its name search (Down arrow goes to the list), its
// date filter ("Filtrele", "Yenile"), "Raporla" where the list is printed, and "Delete" on a
// right click. A double click on a document opens its file.
class StaffListPanel : public QWidget
{
    Q_OBJECT

public:
    using ReportViewer = std::function<void(const ReportDocument &)>;

    StaffListPanel(ClinicContext &ctx, StaffWorkflow &workflow, const StaffListKind &kind,
                   ReportViewer viewer, QWidget *parent = nullptr);

    // Reads the rows again under the search and filter in force.
    void reload();

signals:
    void rowRemoved();

private:
    QLineEdit *searchBox(const QString &name, bool byDocumentName);
    void removeCurrent();
    void openCurrent();
    QString currentText(int column) const;

    ClinicContext &m_ctx;
    StaffWorkflow &m_workflow;
    const StaffListKind &m_kind;
    ReportViewer m_viewer;
    StaffRepository::Filter m_filter;
    DateEdit *m_start = nullptr;
    DateEdit *m_end = nullptr;
    QTableView *m_grid = nullptr;
    FormattedListModel *m_model = nullptr;
};
