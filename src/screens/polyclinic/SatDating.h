#pragma once

#include <QDateTime>

class ExaminationForm;
struct ExaminationState;

// Pregnancy dating on the examination screen: the three S.A.T pickers kept on one date and
// the week texts and due dates of the pregnancy and ultrasound tabs.
namespace SatDating {

enum class Source
{
    Pregnancy,
    Ultrasound
};

// The user changed a picker (or the ultrasound report date, which dates from the pregnancy
// S.A.T): both pickers show the source's date, and the texts follow it. A blank source blanks
// the other picker and clears the texts.
void apply(Source source, ExaminationState &state, ExaminationForm &form, const QDateTime &now);
// The patient's stored last-period date at a call.
void onCallUp(const QDate &lastPeriod, ExaminationState &state, ExaminationForm &form,
              const QDateTime &now);
// Blanks the three pickers and clears the texts.
void blank(ExaminationState &state, ExaminationForm &form);
void clearTexts(ExaminationForm &form);

} // namespace SatDating
