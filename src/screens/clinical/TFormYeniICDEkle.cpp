/*
 * The dialog for adding a new ICD-10 code: the shared entry dialog with its own title and labels.
 * It stores through DiagnosisSearchWorkflow::addCode for the examination in progress.
 */
#include "TFormYeniICDEkle.h"

#include "core/Prompter.h"
#include "db/ClinicContext.h"
#include "screens/clinical/DiagnosisSearchWorkflow.h"

TFormYeniICDEkle::TFormYeniICDEkle(ClinicContext &context, const ExaminationState &state,
                                   QWidget *parent)
    : CatalogEntryDialog(QStringLiteral("YENİ ICD-10 TEŞHİS EKLEME"), QStringLiteral("ICD KODU :"),
                         QStringLiteral("TEŞHİS ADI"), parent)
    , m_context(context)
    , m_state(state)
{
    setObjectName(QStringLiteral("TFormYeniICDEkle"));
}

bool TFormYeniICDEkle::store(const QString &code, const QString &description)
{
    try {
        // addCode's answer is returned unchanged; a database error becomes a warning and false.
        return DiagnosisSearchWorkflow(m_context, m_state).addCode(code, description);
    } catch (const DatabaseError &error) {
        m_context.prompter().warn(
            QStringLiteral("ICD-10 kodu kaydedilemedi: %1").arg(error.message()));
        return false;
    }
}
