#pragma once

#include "screens/settings/SmsSettingsWorkflow.h"
#include "ui/FormWidget.h"
#include "ui_SmsSettingsTab.h"

// "SMS AYARLARI": the gateway account and address, the two message texts and the switch.
class SmsSettingsTab : public FormWidget<Ui::SmsSettingsTab>
{
    Q_OBJECT

public:
    SmsSettingsTab(ClinicContext &ctx, QWidget *parent = nullptr);

private:
    void load();
    SmsSettings read() const;

    SmsSettingsWorkflow m_workflow;
};
