#pragma once

#include <QString>

class ClinicContext;
struct ExaminationState;

// The diagnosis search screen's actions: attaching a catalogue code to the examination in
// progress and adding a code of the doctor's own to the catalogue.
class DiagnosisSearchWorkflow
{
public:
    DiagnosisSearchWorkflow(ClinicContext &context, const ExaminationState &state);

    // Attaches the code unless the examination already has it; true when attached.
    bool attach(const QString &code, const QString &description);
    // Adds a code to the catalogue after the checks; true when added.
    bool addCode(const QString &code, const QString &description);

private:
    ClinicContext &m_context;
    const ExaminationState &m_state;
};
