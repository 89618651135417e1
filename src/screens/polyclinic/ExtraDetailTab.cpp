#include "ExtraDetailTab.h"

ExtraDetailTab::ExtraDetailTab(QWidget *parent)
    : FormWidget(parent)
{
    ui().ekMedeniHali->addItems({QStringLiteral("EVLİ"), QStringLiteral("BEKAR"),
                                 QStringLiteral("NİŞANLI"), QStringLiteral("DUL")});
}
