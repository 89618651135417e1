/*
 * Declares the clinic tab, whose private helpers fill and read the form and redraw one logo
 * preview at a time through the workflow it owns.
 */
#pragma once

#include "screens/settings/ClinicSettingsWorkflow.h"
#include "ui/FormWidget.h"
#include "ui_ClinicTab.h"

class QLabel;

// "  AYARLAR  ": the clinic's identity and its three logos.
class ClinicTab : public FormWidget<Ui::ClinicTab>
{
    Q_OBJECT

public:
    ClinicTab(ClinicContext &ctx, QWidget *parent = nullptr);

private:
    using Logo = ClinicSettingsWorkflow::Logo;

    void loadIdentity();
    ClinicSettingsWorkflow::Identity readIdentity() const;
    QLabel *pictureOf(Logo logo) const;
    void showLogo(Logo logo);
    void changeLogo(Logo logo);

    ClinicSettingsWorkflow m_workflow;
};
