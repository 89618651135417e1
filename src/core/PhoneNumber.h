#pragma once

#include <QString>
#include <QStringView>

#include <optional>

// Turkish telephone numbers as people write them: "05321112233", "0532 111 22 33",
// "532 111 22 33", "+90 532 111 22 33", "(0532) 111-22-33". Each is kept in one form, the
// trunk 0 and the ten digits of the national number ("05321112233"), which the SMS gateway
// takes as it is.
namespace PhoneNumber {

enum class Kind
{
    Mobile, // numbers that receive the clinic's SMS: 05XX
    Any     // any Turkish number, a landline too
};

enum class Problem
{
    None,
    Empty,
    TooFewDigits,
    NotMobile,
    NotANumber // letters, too many digits, a foreign or unknown prefix
};

// The stored form of a number as typed; nullopt when it is not a Turkish number of that kind.
std::optional<QString> normalized(QStringView typed, Kind kind);
Problem problem(QStringView typed, Kind kind);

// The message for a typed number that was refused; what names the box as the screen labels
// it ("Telefon 1"). Empty when there is no problem.
QString problemText(const QString &what, const QString &typed, Problem problem);

// Why a patient's mobile number, as the registry and the appointment book take it, is refused
// ("Hasta Telefon Numarası Boş olamaz." for none or the bare "05"); nullopt when it is taken.
std::optional<QString> patientRefusal(QStringView typed);

} // namespace PhoneNumber
