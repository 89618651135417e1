#pragma once

#include "screens/settings/ServiceEditorWorkflow.h"
#include "ui/FormWidget.h"
#include "ui_ServicesTab.h"

class ServiceListModel;

// "MUAYENE İŞLEMLERI": the service editor and the grid of services painted in their colours.
class ServicesTab : public FormWidget<Ui::ServicesTab>
{
    Q_OBJECT

public:
    ServicesTab(ClinicContext &ctx, QWidget *parent = nullptr);

signals:
    // A service was deleted; the screen closes, as it always has after a deletion.
    void serviceDeleted();

private:
    void refresh();
    void loadService(const QModelIndex &index);
    void save();
    void removeSelected();
    void removeColourOfSelected();
    std::optional<qint64> selectedService() const;
    void showMode();

    ServiceEditorWorkflow m_workflow;
    ServiceListModel *m_model;
};
