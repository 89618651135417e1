#pragma once

#include "db/AdmissionRepository.h"
#include "ui/FormWidget.h"
#include "ui_WorklistPanel.h"

#include <functional>

class ClinicContext;
class VisitListModel;

// The right-hand area of the polyclinic screen: the top strip, the worklist of admissions
// with its four views, the day picker and the two live searches.
class WorklistPanel : public FormWidget<Ui::WorklistPanel>
{
    Q_OBJECT

public:
    explicit WorklistPanel(QWidget *parent = nullptr);

    // connectionCheck runs before a view is shown; false skips it.
    void attach(ClinicContext &context, std::function<bool()> connectionCheck);

    // Shows a view, read afresh.
    void showView(WorklistFilter::View view);
    // Reads the current view (or day) again, keeping the searches.
    void refresh();
    WorklistFilter::View currentView() const { return m_filter.view; }
    int rowCount() const;
    // The admission of the list's current row; none on an empty list.
    std::optional<qint64> currentAdmissionNo() const;

    void setWaitingCount(int count);
    void setUnreadCount(int count);

signals:
    // A double click on an admission.
    void admissionActivated(qint64 admissionNo);

private:
    void showDay(const QDate &day);
    void read(const QString &errorCode);

    ClinicContext *m_context = nullptr;
    std::function<bool()> m_connectionCheck;
    WorklistFilter m_filter;
    VisitListModel *m_model;
};
