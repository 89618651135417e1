#pragma once

#include "reports/ReportDocument.h"

#include <optional>

class ClinicContext;
class ExaminationForm;
struct Epicrisis;
struct EpicrisisPrint;
struct ExaminationState;

// The epicrisis of the examination in progress: saving the eight texts on screen, and the
// printed epicrisis of what is on screen, saved or not.
class EpicrisisWorkflow
{
public:
    EpicrisisWorkflow(ClinicContext &context, ExaminationState &state, ExaminationForm &form);

    // The called visit's epicrisis as the screen shows it: the eight texts, the patient and the
    // visit.
    static Epicrisis onScreen(const ExaminationState &state, const ExaminationForm &form);

    // Stores the texts (a new epicrisis or the visit's stored one) and tells the user; a
    // failure is shown with its error code. True when stored.
    bool save();
    // The print's checks, then the document; none when a check stopped it or it failed (the
    // user was told why).
    std::optional<ReportDocument> document();

private:
    EpicrisisPrint print() const;

    ClinicContext &m_context;
    ExaminationState &m_state;
    ExaminationForm &m_form;
};
