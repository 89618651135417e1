#pragma once

#include <QDate>
#include <QString>

// The age shown at admission and in the patient header: whole 365-day years, then whole
// 30-day months of the rest, e.g. "27 Yıl 4 Ay " (the trailing blank belongs to it).
namespace AgeText {

QString fromDays(qint64 days);
// Empty when the birth date is unknown.
QString between(const QDate &birthDate, const QDate &today);

} // namespace AgeText
