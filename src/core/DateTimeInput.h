#pragma once

#include <QDateTime>
#include <QString>
#include <QStringView>

// Dates and times as people type them into the program's boxes, digit by digit into a fixed
// form: "31.10.2026", "23:30", "31.10.2026 23:30". The digits typed are the value read,
// whatever the box showed before; a form not filled in, a date or time that does not exist,
// or a year outside 1900-2100 is no value, and the message says which.
namespace DateTimeInput {

enum class Kind
{
    Date,
    Time,
    DateTime
};

struct Reading
{
    enum class State
    {
        Blank,      // nothing typed
        Incomplete, // some positions left empty
        NoSuchDate, // 31.02.2026
        NoSuchTime, // 24:10
        YearOutOfRange,
        Valid
    };

    State state = State::Blank;
    QDateTime value; // for Kind::Date the date at 00:00, for Kind::Time on 2000-01-01

    bool isValid() const { return state == State::Valid; }
};

// The first and last year a box takes.
constexpr int FirstYear = 1900;
constexpr int LastYear = 2100;

// The fixed form with '_' in every position a digit goes: "__.__.____".
QString blankForm(Kind kind);
// The value in the fixed form; the blank form for an invalid value.
QString format(Kind kind, const QDateTime &value);
// Reads a text in the fixed form; '_' and ' ' stand for positions not typed.
Reading read(Kind kind, QStringView text);

// The message for a text that is not a value: what names the box as the screen labels it
// ("Ödeme Tarihi"); empty for a valid or blank reading.
QString problemText(Kind kind, const QString &what, const QString &typed, Reading::State state);
// The message for a box left blank that must hold a value.
QString blankText(const QString &what);

} // namespace DateTimeInput
