#pragma once

#include "db/Examination.h"

#include <QString>

#include <optional>

class ClinicContext;
struct ExaminationState;

// The past examination that a command of the "GEÇMİŞ MUAYENELER" list acts on.
namespace SelectedExamination {

// What the user is told when the examination chosen in a list is no longer stored as it was
// listed (another workstation deleted it or moved it to another patient).
inline const QString GoneText = QStringLiteral(
    "Seçilen muayene bulunamadı; başka bir istasyonda silinmiş ya da başka hastaya aktarılmış "
    "olabilir.");

// The examination of that number as stored now. None, after telling the user why, without a
// called patient, without an examination to act on, or when the record cannot be acted on.
// Throws DatabaseError.
std::optional<Examination> read(ClinicContext &context, const ExaminationState &state,
                                qint64 examinationNo);

} // namespace SelectedExamination
