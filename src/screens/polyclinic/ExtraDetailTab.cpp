#include "ExtraDetailTab.h"

#include "ui/GridReflow.h"

ExtraDetailTab::ExtraDetailTab(QWidget *parent)
    : FormWidget(parent)
{
    ui().ekMedeniHali->addItems({QStringLiteral("EVLİ"), QStringLiteral("BEKAR"),
                                 QStringLiteral("NİŞANLI"), QStringLiteral("DUL")});
    // A finding box shows some two dozen letters of its text at the least.
    const int readable = fontMetrics().horizontalAdvance(QString(24, u'x'));
    for (QGroupBox *findings : {ui().grpUsg_47, ui().grpUsg_59, ui().grpUsg_64})
        for (QLineEdit *box : findings->findChildren<QLineEdit *>())
            box->setMinimumWidth(readable);
    // The ultrasound's measurements and findings: one a line on a narrow screen, two on a wide.
    for (QGridLayout *grid : {ui().usgGrid_40, ui().usgGrid_48, ui().usgGrid_60, ui().usgGrid_65})
        GridReflow::install(grid, 2);
}
