/*
 * Stores a drug typed into the shared catalogue entry dialog, taking the dialog's second box as
 * the active ingredient.
 */
#include "TFormYeniilacEkleme.h"

#include "db/ClinicContext.h"
#include "db/SafeAction.h"
#include "screens/clinical/DrugCatalogueWorkflow.h"

TFormYeniilacEkleme::TFormYeniilacEkleme(ClinicContext &context, QWidget *parent)
    : CatalogEntryDialog(QStringLiteral("YENİ İLAÇ EKLEME"), QStringLiteral("İlaç Adı :"),
                         QStringLiteral("Etken \nMaddesi"), parent)
    , m_context(context)
{
    setObjectName(QStringLiteral("TFormYeniilacEkleme"));
}

bool TFormYeniilacEkleme::store(const QString &name, const QString &ingredient)
{
    // Stays false when the workflow refuses the drug or SafeAction::run does not finish the
    // action.
    bool added = false;
    SafeAction::run(m_context.prompter(), [&] {
        added = DrugCatalogueWorkflow::store(m_context, {0, name, ingredient, {}, {}});
    });
    return added;
}
