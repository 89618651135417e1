/*
 * Both actions first check their input and report a refusal through the prompter, returning false
 * before any write. Database errors from the repositories are not caught here and reach the
 * caller.
 */
#include "DiagnosisSearchWorkflow.h"

#include "core/Clock.h"
#include "core/Prompter.h"
#include "db/CatalogRepository.h"
#include "db/ClinicContext.h"
#include "db/DiagnosisRepository.h"
#include "screens/polyclinic/ExaminationState.h"

DiagnosisSearchWorkflow::DiagnosisSearchWorkflow(ClinicContext &context,
                                                 const ExaminationState &state)
    : m_context(context)
    , m_state(state)
{
}

bool DiagnosisSearchWorkflow::attach(const QString &code, const QString &description)
{
    DiagnosisRepository diagnoses(m_context.db(), m_context.workstationId);
    // Checking this workstation's draft first stops this method from attaching the same code
    // twice.
    if (diagnoses.draftHasCode(code)) {
        m_context.prompter().inform(QStringLiteral(
            "Girilen Tanı Teşhis Zaten Eklenmiş görünüyor. Tekrar girmenize izin verilemiyor."));
        return false;
    }
    DraftDiagnosis diagnosis;
    diagnosis.ICD_kodu = code;
    diagnosis.ICD_aciklama = description;
    diagnosis.Hasta_No = m_state.patientNo;
    diagnosis.Hasta_AdiSoyadi = m_state.patientName;
    // The time stamp comes from the context's clock.
    diagnosis.Kayit = m_context.clock().now();
    diagnosis.PROTOKOL_NO = m_state.protocolNo;
    diagnoses.attach(diagnosis);
    return true;
}

bool DiagnosisSearchWorkflow::addCode(const QString &code, const QString &description)
{
    Prompter &prompter = m_context.prompter();
    // The code is checked before the description, so when both are empty only the code's message
    // is shown.
    if (code.trimmed().isEmpty()) {
        prompter.inform(QStringLiteral("ICD KODU BOŞ OLAMAZ."));
        return false;
    }
    if (description.trimmed().isEmpty()) {
        prompter.inform(QStringLiteral("ICD TEŞHİS ADI BOŞ OLAMAZ."));
        return false;
    }
    CatalogRepository(m_context.db(), CatalogRepository::Diagnoses)
        .add(description.trimmed(), code.trimmed());
    prompter.inform(QStringLiteral("ICD-10 Bilgileri başarıyla kaydedildi."));
    return true;
}
