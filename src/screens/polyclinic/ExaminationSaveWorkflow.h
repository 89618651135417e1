#pragma once

#include "db/Patient.h"

#include <QDate>

#include <optional>

class ClinicContext;
class ExaminationForm;
struct ExaminationState;

// "Kaydet" / "Güncelle" of the examination screen: writes the called visit's examination
// record, its diagnoses, the patient's master fields and the admission's state, all in one
// transaction.
class ExaminationSaveWorkflow
{
public:
    enum class Outcome
    {
        Refused, // a check failed or the user said No: nothing written, screen unchanged
        Failed,  // the write failed: nothing written, the screen keeps what was typed
        Saved    // written: the screen is to be cleared
    };

    ExaminationSaveWorkflow(ClinicContext &context, ExaminationState &state,
                            const ExaminationForm &form);

    Outcome save();

private:
    bool checksPass();
    void writeNew();
    void writeUpdate();
    // The S.A.T the visit is saved with: the pregnancy picker's date while it dates the visit.
    std::optional<QDate> datedSat() const;
    Patient findPatient() const;
    void updatePatient(const Patient &patient, bool updating);

    ClinicContext &m_context;
    ExaminationState &m_state;
    const ExaminationForm &m_form;
};
