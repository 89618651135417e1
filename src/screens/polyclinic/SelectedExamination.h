#pragma once

#include "db/Examination.h"

#include <optional>

class ClinicContext;
struct ExaminationState;

// The past examination that a command of the "GEÇMİŞ MUAYENELER" list acts on.
namespace SelectedExamination {

// The examination of that number as stored now. None, after telling the user why, without a
// called patient, without an examination to act on, or when the record cannot be acted on.
// Throws DatabaseError.
std::optional<Examination> read(ClinicContext &context, const ExaminationState &state,
                                qint64 examinationNo);

} // namespace SelectedExamination
