/*
 * Deletes one past examination after a fixed series of checks. The called patient is checked first
 * for the history list, then a selection is required. Inside SafeAction::run the record is read
 * again, and the delete is refused when the visit is the one open on screen or has a prescription.
 * The user is then asked to confirm, and asked about the epicrisis only when one is stored. The
 * outcome leaves the lambda through the captured flag removed.
 */
#include "ExaminationRemovalWorkflow.h"

#include "core/Prompter.h"
#include "db/ClinicContext.h"
#include "db/EpicrisisRepository.h"
#include "db/ExaminationRepository.h"
#include "db/SafeAction.h"
#include "screens/polyclinic/ExaminationState.h"
#include "screens/polyclinic/SelectedExamination.h"

namespace {
const QString HasPrescription =
    QStringLiteral("Seçili Hastanın, Reçetesi mevcut olduğundan silmenize izin verilememiştir.");
const QString ChangedMeanwhile =
    SelectedExamination::GoneText + QStringLiteral(" Lütfen listeyi yenileyiniz.");
} // namespace

bool ExaminationRemovalWorkflow::remove(qint64 examinationNo, From from)
{
    Prompter &prompter = m_context.prompter();
    const bool history = from == From::PatientHistory;
    // Only the patient-history list needs a called patient; the all-examinations list can be used
    // without one.
    if (history && !m_state.HastaSecildi) {
        prompter.inform(QStringLiteral("Lütfen Önce Hasta Seçiniz."));
        return false;
    }
    // A number of 0 stands for no selected row.
    if (examinationNo == 0) {
        prompter.inform(QStringLiteral("Lütfen silinecek muayeneyi seçiniz."));
        return false;
    }
    // This stays false on every early return inside the action, so remove reports true only for
    // the Removed result.
    bool removed = false;
    SafeAction::run(prompter, history ? QStringLiteral("P0060") : QStringLiteral("P0061"), [&] {
        ExaminationRepository examinations(m_context.db());
        // The list may be stale, so the record is read again before any check uses it.
        const std::optional<Examination> examination = examinations.find(examinationNo);
        if (!examination) {
            prompter.warn(ChangedMeanwhile);
            return;
        }
        // The non-empty test keeps an empty protocol from matching the screen's empty protocol.
        if (m_state.HastaSecildi && !examination->PROTOKOL_NO.isEmpty() &&
            examination->PROTOKOL_NO == m_state.protocolNo) {
            prompter.inform(QStringLiteral("Aktif Muayenesi Açık olan Muayeneyi Silemezsiniz."));
            return;
        }
        if (examinations.hasPrescription(examination->HASTA_NO, examination->PROTOKOL_NO)) {
            prompter.inform(HasPrescription);
            return;
        }
        if (!prompter.ask(
                QStringLiteral("Hastanın Geçmiş Muayenesini Silmek İstediğinize Emin misiniz ?")))
            return;
        // The && short-circuits, so the epicrisis question is asked only when the visit has a
        // stored epicrisis.
        const bool withEpicrisis =
            EpicrisisRepository(m_context.db())
                .find(examination->HASTA_NO, examination->PROTOKOL_NO)
                .has_value() &&
            prompter.ask(QStringLiteral("Hastanın Geçmiş Muayenesini ile birlikte EPİKRİZ de "
                                        "Silmek İstiyor musunuz ?"));
        // The repository checks the prescription again at delete time, so one added after the
        // earlier check is still refused.
        switch (examinations.removeExamination(*examination, withEpicrisis)) {
        case ExaminationRepository::Removal::Removed:
            removed = true;
            break;
        case ExaminationRepository::Removal::HasPrescription:
            prompter.inform(HasPrescription);
            break;
        // A record that vanished or was renumbered since it was read gets the same "refresh the
        // list" warning.
        case ExaminationRepository::Removal::Gone:
        case ExaminationRepository::Removal::Renumbered:
            prompter.warn(ChangedMeanwhile);
            break;
        }
    });
    return removed;
}
