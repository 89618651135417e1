#include "TFormYeniilacEkleme.h"

#include "db/ClinicContext.h"
#include "db/SafeAction.h"
#include "screens/clinical/PrescriptionWorkflow.h"

TFormYeniilacEkleme::TFormYeniilacEkleme(ClinicContext &context, QWidget *parent)
    : CatalogEntryDialog(QStringLiteral("YENİ İLAÇ EKLEME"), QStringLiteral("İlaç Adı :"),
                         QStringLiteral("Etken \nMaddesi"), parent)
    , m_context(context)
{
    setObjectName(QStringLiteral("TFormYeniilacEkleme"));
}

bool TFormYeniilacEkleme::store(const QString &name, const QString &ingredient)
{
    bool added = false;
    SafeAction::run(m_context.prompter(),
                    [&] { added = PrescriptionWorkflow::addDrug(m_context, name, ingredient); });
    return added;
}
