#pragma once

#include <QtGlobal>

class ClinicContext;
class ExaminationForm;
struct Admission;
struct ExaminationState;
struct Examination;

// Calling an admission's patient into examination: the screen is cleared, the patient's
// data loaded, and for a control visit the previous visit carried over, for a completed visit
// its own record loaded for correction.
class CallWorkflow
{
public:
    enum class Outcome
    {
        Called,
        Declined,
        Failed
    };

    CallWorkflow(ClinicContext &context, ExaminationState &state, ExaminationForm &form);

    Outcome call(qint64 admissionNo);
    // Empties the screen: nobody called, every field and flag cleared, drafts emptied. False
    // when the drafts could not be emptied (the failure is shown).
    bool clear();

private:
    void load(const Admission &admission);
    void loadControlVisit(const Admission &admission);
    void loadCompletedVisit(const Admission &admission);
    void loadEpicrisis(const Admission &admission);
    void loadUltrasound(const Admission &admission);

    ClinicContext &m_context;
    ExaminationState &m_state;
    ExaminationForm &m_form;
};
