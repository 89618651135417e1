#pragma once

#include "ui/FormWidget.h"
#include "ui_GynaecologyTab.h"

// The "JINEKOLOJIK" examination tab. Its S.A.T only shows the date; the dating texts belong
// to the pregnancy tab.
class GynaecologyTab : public FormWidget<Ui::GynaecologyTab>
{
public:
    explicit GynaecologyTab(QWidget *parent = nullptr);
};
