#include "PregnancyTab.h"

#include "screens/polyclinic/SharedExamFields.h"

PregnancyTab::PregnancyTab(QWidget *parent)
    : FormWidget(parent)
{
    // The pregnancy complaint is the memo the epicrisis complaint copies into.
    ui().gebelikOrtak->ui().sikayet->setObjectName(QStringLiteral("sMemo1"));
    ui().gebSonDogumSekli->addItems({QStringLiteral("Normal Doğum"), QStringLiteral("Sezeryan")});
    ui().gebMedeniDurum->addItems({QStringLiteral("EVLİ"), QStringLiteral("BEKAR"),
                                   QStringLiteral("NİŞANLI"), QStringLiteral("DUL")});
}
