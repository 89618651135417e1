#pragma once

#include <QtGlobal>

class ClinicContext;
class ExaminationForm;
struct Admission;
struct DetailedUltrasound;
struct Epicrisis;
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
    // Opens a stored examination for reading and correction, from the called patient's history
    // or from the list of every examination: its own record, diagnoses, epicrisis and
    // ultrasound report, and its patient's header; the worklist row is not touched. The next
    // save updates that examination. errorCode prefixes a failure's message.
    Outcome open(qint64 examinationNo, const QString &errorCode);
    // Empties the screen: nobody called, every field and flag cleared, drafts emptied. False
    // when the drafts could not be emptied (the failure is shown).
    bool clear();

private:
    void load(const Admission &admission);
    void loadControlVisit(const Admission &admission);
    void loadCompletedVisit(const Admission &admission);
    // The visit's own record into the screen, with the S.A.T it was saved with while that lies
    // within a year before today (a visit of an older pregnancy is shown undated).
    void loadRecord(const Examination &examination, bool datedOnlyWithinAYear);
    void loadPatient(qint64 patientNo, const QString &listedName);
    // The visit's own stored epicrisis and ultrasound; false when it has none.
    bool loadEpicrisis(qint64 patientNo, const QString &protocolNo);
    bool loadUltrasound(const QString &protocolNo);
    void showEpicrisis(const Epicrisis &epicrisis);
    void showUltrasoundDating(const DetailedUltrasound &ultrasound);

    ClinicContext &m_context;
    ExaminationState &m_state;
    ExaminationForm &m_form;
};
