/*
 * Builds the called patient's pregnancy follow-up report. It combines the clinic's identity, the
 * patient record and the patient's examination history, read with the billed-only setting, and
 * stamps the current time. Without a called patient, or when the record has gone, the user is told
 * and none is returned.
 */
#include "PregnancyFollowUp.h"

#include "core/Clock.h"
#include "core/Prompter.h"
#include "db/ClinicContext.h"
#include "db/ExaminationRepository.h"
#include "db/PatientRepository.h"
#include "db/SafeAction.h"
#include "reports/ClinicIdentity.h"
#include "reports/PregnancyFollowUpReport.h"
#include "screens/polyclinic/ExaminationState.h"

namespace PregnancyFollowUp {

std::optional<ReportDocument> report(ClinicContext &context, const ExaminationState &state)
{
    Prompter &prompter = context.prompter();
    if (!state.HastaSecildi) {
        prompter.inform(QStringLiteral("Lütfen Önce Hasta Seçiniz."));
        return std::nullopt;
    }
    std::optional<ReportDocument> document;
    // document stays empty when the patient record is missing or SafeAction::run stops on an
    // error, and that empty optional is what is returned.
    SafeAction::run(prompter, [&] {
        Database &db = context.db();
        const std::optional<Patient> patient = PatientRepository(db).findByNo(state.patientNo);
        if (!patient) {
            prompter.warn(QStringLiteral("Hasta kaydı bulunamadı; başka bir istasyonda silinmiş "
                                         "olabilir."));
            return;
        }
        document = PregnancyFollowUpReport::build(
            ClinicIdentity::load(db), *patient,
            ExaminationRepository(db).history(state.patientNo, context.billedOnly().isOn()),
            context.clock().now());
    });
    return document;
}

} // namespace PregnancyFollowUp
