#pragma once

#include <QString>

class Database;

// Moving an examination recorded under the wrong patient to an admission that still waits:
// every record of the visit goes to that admission's patient and protocol number.
class ExaminationTransferRepository
{
public:
    enum class Outcome
    {
        Moved,
        NotWaiting, // the admission was called, cancelled or deleted meanwhile
        SameVisit,  // the admission is the examination's own
        NoPatient   // the admission's patient is not registered (any more)
    };

    explicit ExaminationTransferRepository(Database &db)
        : m_db(db)
    {
    }

    // In one transaction: moves every record of the visit protocolNo (examination, diagnoses,
    // prescriptions, epicrisis, detailed ultrasound, images, documents) to the admission's
    // patient, named as the patient registry names her, and to its protocol number; deletes
    // the visit's own admission and closes the target as examined, with the billed marker of
    // the admission it replaces. Anything but Moved leaves every row as it was. Throws
    // DatabaseError, and then nothing has changed either.
    Outcome transfer(const QString &protocolNo, qint64 admissionNo);

private:
    Database &m_db;
};
