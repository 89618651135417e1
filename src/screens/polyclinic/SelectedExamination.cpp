#include "SelectedExamination.h"

#include "core/Prompter.h"
#include "db/ClinicContext.h"
#include "db/ExaminationRepository.h"
#include "screens/polyclinic/ExaminationState.h"

namespace SelectedExamination {

std::optional<Examination> read(ClinicContext &context, const ExaminationState &state,
                                qint64 examinationNo)
{
    Prompter &prompter = context.prompter();
    if (!state.HastaSecildi) {
        prompter.inform(QStringLiteral("Lütfen Önce Hasta Seçiniz."));
        return std::nullopt;
    }
    if (examinationNo == 0) {
        prompter.inform(QStringLiteral("Hastanın kayıtlı bir muayenesi bulunmamaktadır."));
        return std::nullopt;
    }
    const std::optional<Examination> examination =
        ExaminationRepository(context.db()).find(examinationNo);
    if (!examination) {
        prompter.warn(GoneText);
        return std::nullopt;
    }
    // Every record of a visit is found by its protocol number; without one the command would
    // reach the records of other visits.
    if (examination->PROTOKOL_NO.isEmpty()) {
        prompter.warn(QStringLiteral("Seçilen muayenenin protokol numarası bulunmamaktadır; bu "
                                     "işlem yapılamaz."));
        return std::nullopt;
    }
    return examination;
}

} // namespace SelectedExamination
