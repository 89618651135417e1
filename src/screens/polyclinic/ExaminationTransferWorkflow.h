#pragma once

#include "db/Examination.h"

#include <optional>

class ClinicContext;
struct ExaminationState;

// "BAŞKA HASTAYA AKTAR": an examination started under the wrong patient goes, with every record
// of its visit, to a patient waiting in the queue.
class ExaminationTransferWorkflow
{
public:
    enum class Outcome
    {
        Declined, // the user said No
        Refused,  // the admission cannot take it (the user was told why)
        Moved     // moved, and the user was told so
    };

    explicit ExaminationTransferWorkflow(ClinicContext &context);

    // The checks and the question before the list of waiting patients opens: the examination
    // to move, none when stopped. Throws DatabaseError.
    std::optional<Examination> start(const ExaminationState &state, qint64 examinationNo);
    // A double click on a waiting admission: the question, then the move of the visit
    // protocolNo. Throws DatabaseError; then nothing has moved.
    Outcome transfer(const QString &protocolNo, qint64 admissionNo);

private:
    ClinicContext &m_context;
};
