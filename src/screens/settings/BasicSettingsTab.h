#pragma once

#include "screens/settings/BasicSettingsWorkflow.h"
#include "ui/FormWidget.h"
#include "ui_BasicSettingsTab.h"

// "TEMEL AYARLAR": login code, theme, and the database folder group that stays hidden until
// Ctrl+Alt+Shift+E is pressed on the screen.
class BasicSettingsTab : public FormWidget<Ui::BasicSettingsTab>
{
    Q_OBJECT

public:
    BasicSettingsTab(ClinicContext &ctx, QWidget *parent = nullptr);

    void setEndProgram(std::function<void()> endProgram);
    void showDatabaseFolder();

private:
    void changeLoginCode();
    void saveTheme();
    void resetTheme();

    BasicSettingsWorkflow m_workflow;
};
