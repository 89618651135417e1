#pragma once

#include <QtGlobal>

class ClinicContext;
struct ExaminationState;

// Deleting a past examination from either list of the examination screen, with its diagnoses
// and, when the doctor says so, its epicrisis; never one with a prescription, nor the one open
// on the screen.
class ExaminationRemovalWorkflow
{
public:
    // The list the examination is chosen in: the called patient's ("GEÇMİŞ MUAYENELER") or
    // every examination ("TÜM MUAYENELER").
    enum class From
    {
        PatientHistory,
        AllExaminations
    };

    ExaminationRemovalWorkflow(ClinicContext &context, const ExaminationState &state)
        : m_context(context)
        , m_state(state)
    {
    }

    // The checks and questions, then the deletion; true when the examination was deleted.
    bool remove(qint64 examinationNo, From from);

private:
    ClinicContext &m_context;
    const ExaminationState &m_state;
};
