/*
 * Builds the gynaecology tab, hiding three controls of its embedded shared examination fields.
 */
#include "GynaecologyTab.h"

#include "screens/polyclinic/SharedExamFields.h"

GynaecologyTab::GynaecologyTab(QWidget *parent)
    : FormWidget(parent)
{
    Ui::SharedExamFields &shared = ui().jinekolojiOrtak->ui();
    shared.haftaMetni->hide();
    shared.termin->hide();
    shared.terminLabel->hide();
}
