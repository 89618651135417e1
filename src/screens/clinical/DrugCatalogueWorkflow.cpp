/*
 * Checks and stores one catalogue drug. The name and the ingredient are trimmed into a copy, and a
 * blank one stops with a message. A number of zero then adds a new row, and any other number
 * changes the row with that number. Each outcome is told to the user through the prompter.
 */
#include "DrugCatalogueWorkflow.h"

#include "core/Prompter.h"
#include "db/ClinicContext.h"

namespace DrugCatalogueWorkflow {

bool store(ClinicContext &context, const CatalogDrug &drug)
{
    CatalogDrug stored = drug;
    stored.ilacAdi = drug.ilacAdi.trimmed();
    stored.etkenMadde = drug.etkenMadde.trimmed();
    if (stored.ilacAdi.isEmpty()) {
        context.prompter().inform(QStringLiteral("İLAÇ ADI BOŞ OLAMAZ."));
        return false;
    }
    if (stored.etkenMadde.isEmpty()) {
        context.prompter().inform(QStringLiteral("İLAÇ ETKEN MADDE BOŞ OLAMAZ."));
        return false;
    }
    DrugRepository drugs(context.db());
    if (stored.no == 0) {
        drugs.add(stored);
        context.prompter().inform(QStringLiteral("İlaç Başarıyla Eklendi."));
        return true;
    }
    // change returns false when no row has that number, so the user gets a warning instead of a
    // success message.
    if (!drugs.change(stored)) {
        context.prompter().warn(
            QStringLiteral("Seçilen ilaç bulunamadı; başka bir istasyonda silinmiş olabilir."));
        return false;
    }
    context.prompter().inform(QStringLiteral("İlaç Başarıyla Güncellendi."));
    return true;
}

} // namespace DrugCatalogueWorkflow
