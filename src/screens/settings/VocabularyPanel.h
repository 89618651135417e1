#pragma once

#include "screens/settings/VocabularyWorkflow.h"
#include "ui/FormWidget.h"
#include "ui_VocabularyPanel.h"

class VocabularyModel;

// One vocabulary group of the definitions tab: the box with its Kaydet button, and the grid
// whose phrases are edited in place and deleted from the right-click menu.
class VocabularyPanel : public FormWidget<Ui::VocabularyPanel>
{
    Q_OBJECT

public:
    VocabularyPanel(ClinicContext &ctx, VocabularyWorkflow::Kind kind, QWidget *parent = nullptr);

    void refresh();

private:
    void add();
    void removeSelected();

    VocabularyWorkflow m_workflow;
    VocabularyModel *m_model;
};
