#pragma once

#include "db/DetailedUltrasound.h"
#include "reports/ReportDocument.h"

#include <optional>

class ClinicContext;
struct ExaminationState;

// The detailed ultrasound of the examination in progress: saving what is on its tab, and the
// printed report of the stored one.
class DetailedUltrasoundWorkflow
{
public:
    DetailedUltrasoundWorkflow(ClinicContext &context, ExaminationState &state);

    // Stores the report (dates and texts from the tab; the patient and visit from the call) as
    // the visit's one and tells the user; a failure is shown. True when stored.
    bool save(const DetailedUltrasound &onScreen);
    // The printed report of the visit's stored ultrasound (unsaved changes are not printed);
    // none when a check stopped it, there is none stored or it failed (the user was told).
    std::optional<ReportDocument> document();

private:
    ClinicContext &m_context;
    ExaminationState &m_state;
};
