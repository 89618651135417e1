/*
 * Drives the two steps of moving an examination to another waiting patient. start reads the chosen
 * examination and asks the user to confirm that the target patient must already be admitted.
 * transfer asks once more, then hands the protocol and admission numbers to
 * ExaminationTransferRepository. The repository's answer becomes a message to the user and one of
 * the three Outcome values. Database errors are not caught here and pass to the caller.
 */
#include "ExaminationTransferWorkflow.h"

#include "core/Prompter.h"
#include "db/ClinicContext.h"
#include "db/ExaminationTransferRepository.h"
#include "screens/polyclinic/SelectedExamination.h"

ExaminationTransferWorkflow::ExaminationTransferWorkflow(ClinicContext &context)
    : m_context(context)
{
}

std::optional<Examination> ExaminationTransferWorkflow::start(const ExaminationState &state,
                                                              qint64 examinationNo)
{
    // SelectedExamination::read may give none; the question is asked only when an examination was
    // read, so none passes straight through.
    std::optional<Examination> examination =
        SelectedExamination::read(m_context, state, examinationNo);
    if (examination &&
        !m_context.prompter().ask(QStringLiteral("AKTARACAĞINIZ HASTA, KABULÜ YAPILMIŞ OLMASI "
                                                 "GEREKİR. DEVAM ETMEK İSTİYOR MUSUNUZ ?")))
        return std::nullopt;
    return examination;
}

ExaminationTransferWorkflow::Outcome
ExaminationTransferWorkflow::transfer(const QString &protocolNo, qint64 admissionNo)
{
    Prompter &prompter = m_context.prompter();
    // The confirmation comes before any database work, so answering No leaves everything untouched
    // and reports Declined rather than Refused.
    if (!prompter.ask(QStringLiteral("Devam etmek İstediğinizden Emin misiniz ?")))
        return Outcome::Declined;
    using Moving = ExaminationTransferRepository::Outcome;
    // Every repository answer other than Moved warns the user and breaks out of the switch to the
    // shared Refused return below.
    switch (ExaminationTransferRepository(m_context.db()).transfer(protocolNo, admissionNo)) {
    case Moving::Moved:
        prompter.inform(QStringLiteral("İşleminiz Başarıyla gegrçkeleştirilmiştir."));
        return Outcome::Moved;
    case Moving::NotWaiting:
        prompter.warn(QStringLiteral("Seçilen hasta artık beklemede değil; kabulü başka bir "
                                     "istasyonda çağrılmış, değiştirilmiş ya da silinmiş olabilir. "
                                     "Aktarma yapılmadı."));
        break;
    case Moving::SameVisit:
        prompter.warn(
            QStringLiteral("Muayene zaten seçilen hasta kabulüne aittir. Aktarma yapılmadı."));
        break;
    case Moving::NoPatient:
        prompter.warn(QStringLiteral("Seçilen kabulün hasta kaydı bulunamadı. Aktarma yapılmadı."));
        break;
    }
    return Outcome::Refused;
}
