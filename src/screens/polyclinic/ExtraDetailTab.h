#pragma once

#include "ui/FormWidget.h"
#include "ui_ExtraDetailTab.h"

// The "EK DETAY" tab: patient details, epicrisis, detailed ultrasound and the modules to come.
class ExtraDetailTab : public FormWidget<Ui::ExtraDetailTab>
{
public:
    explicit ExtraDetailTab(QWidget *parent = nullptr);
};
