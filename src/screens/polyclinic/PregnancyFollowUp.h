#pragma once

#include "reports/ReportDocument.h"

#include <optional>

class ClinicContext;
struct ExaminationState;

// "Gebelik Raporu": the called patient's examinations, as the past-examinations list shows
// them, printed as the pregnancy follow-up.
namespace PregnancyFollowUp {

// None, after telling the user why, without a called patient or when it cannot be read.
std::optional<ReportDocument> report(ClinicContext &context, const ExaminationState &state);

} // namespace PregnancyFollowUp
