#pragma once

#include "db/Examination.h"
#include "screens/polyclinic/ExaminationForm.h"

#include <QList>

// Which examination column is shown in which field of the examination screen. The saving of
// an examination and the loading of an earlier one both go by this one table.
namespace ExaminationMapping {

// What a control visit takes over from the previous visit's record.
enum class CarryOver
{
    WhenNotEmpty, // only a stored value replaces what the patient's record gave
    Always,       // the stored value, empty or not
    Complaint     // the complaint: only when the admission brought none
};

struct Link
{
    QString Examination::*column;
    ExaminationForm::Field field; // shared fields: the pregnancy copy; the twin follows
    CarryOver carryOver;
};

const QList<Link> &links();

// Puts the columns into their fields, both copies of the shared ones.
void load(const Examination &examination, ExaminationForm &form);
// Sets the columns from their fields (the pregnancy copy of the shared ones).
void store(const ExaminationForm &form, Examination &examination);

} // namespace ExaminationMapping
