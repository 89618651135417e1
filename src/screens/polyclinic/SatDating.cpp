/*
 * Keeps the pregnancy and ultrasound S.A.T pickers on one date and writes the week text and due
 * date into the fields of both tabs. apply copies the changed picker into the other one and dates
 * the form from it. onCallUp seeds all three pickers from the stored last period. blank and
 * clearTexts empty the pickers and the texts.
 */
#include "SatDating.h"

#include "core/DateText.h"
#include "core/PregnancyDating.h"
#include "screens/polyclinic/ExaminationForm.h"
#include "screens/polyclinic/ExaminationState.h"

namespace SatDating {

namespace {
// A stored last period more than this many days before today blanks the pickers instead of dating
// them.
constexpr int OldestCallUpDays = 30500;
} // namespace

void clearTexts(ExaminationForm &form)
{
    for (ExaminationForm::Field field :
         {ExaminationForm::HaftaMetni, ExaminationForm::Termin, ExaminationForm::UsgHaftaMetni,
          ExaminationForm::UsgTermin})
        form.setValue(field, QString());
}

void apply(Source source, ExaminationState &state, ExaminationForm &form, const QDateTime &now)
{
    const SatPicker &from = source == Source::Pregnancy ? state.pregnancySat : state.ultrasoundSat;
    SatPicker &other = source == Source::Pregnancy ? state.ultrasoundSat : state.pregnancySat;
    // The whole picker is copied, so a blank source also blanks the other picker before the texts
    // are cleared.
    other = from;
    if (!from.date) {
        clearTexts(form);
        return;
    }
    const std::optional<PregnancyDating::Dating> dating =
        PregnancyDating::dateFrom(*from.date, now);
    // When dateFrom gives no dating for the date, the four texts are emptied, as they are for a
    // blank picker.
    if (!dating) {
        clearTexts(form);
        return;
    }
    const QString weekText = dating->weekText();
    const QString dueDate = DateText::toText(dating->dueDate);
    form.setValue(ExaminationForm::HaftaMetni, weekText);
    form.setValue(ExaminationForm::UsgHaftaMetni, weekText);
    form.setValue(ExaminationForm::Termin, dueDate);
    form.setValue(ExaminationForm::UsgTermin, dueDate);
}

void onCallUp(const QDate &lastPeriod, ExaminationState &state, ExaminationForm &form,
              const QDateTime &now)
{
    if (!lastPeriod.isValid())
        return;
    if (lastPeriod < now.date().addDays(-OldestCallUpDays)) {
        blank(state, form);
        return;
    }
    // The gynaecology picker is set only here and in blank; apply leaves it as it is.
    for (SatPicker *picker : {&state.pregnancySat, &state.gynaecologySat, &state.ultrasoundSat})
        picker->date = lastPeriod;
    apply(Source::Pregnancy, state, form, now);
}

void blank(ExaminationState &state, ExaminationForm &form)
{
    for (SatPicker *picker : {&state.pregnancySat, &state.gynaecologySat, &state.ultrasoundSat})
        picker->date.reset();
    clearTexts(form);
}

} // namespace SatDating
