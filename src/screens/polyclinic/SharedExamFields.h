#pragma once

#include "ui/FormWidget.h"
#include "ui_SharedExamFields.h"

// The fields the pregnancy and gynaecology tabs both carry: complaint, blood groups, blood
// pressure, weight, obstetric counts, S.A.T with its dating, and the patient's histories.
class SharedExamFields : public FormWidget<Ui::SharedExamFields>
{
public:
    explicit SharedExamFields(QWidget *parent = nullptr);
};
