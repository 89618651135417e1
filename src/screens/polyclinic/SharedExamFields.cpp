/*
 * Fills both blood-group combo boxes with the same eight choices, in this order, for the pregnancy
 * and gynaecology copies.
 */
#include "SharedExamFields.h"

SharedExamFields::SharedExamFields(QWidget *parent)
    : FormWidget(parent)
{
    const QStringList bloodGroups{QStringLiteral("AB Rh +"), QStringLiteral("AB Rh -"),
                                  QStringLiteral("A Rh +"),  QStringLiteral("A Rh -"),
                                  QStringLiteral("B Rh +"),  QStringLiteral("B Rh -"),
                                  QStringLiteral("0 Rh +"),  QStringLiteral("0 Rh -")};
    ui().kadinKanGrubu->addItems(bloodGroups);
    ui().erkekKanGrubu->addItems(bloodGroups);
}
