/*
 * Declares the pregnancy tab, a FormWidget over its generated UI.
 */
#pragma once

#include "ui/FormWidget.h"
#include "ui_PregnancyTab.h"

// The "GEBELİK" examination tab.
class PregnancyTab : public FormWidget<Ui::PregnancyTab>
{
public:
    explicit PregnancyTab(QWidget *parent = nullptr);
};
