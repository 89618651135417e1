/*
 * Pads the number to nine digits, prefixes 1, reads it back.
 */
#include "FileNumber.h"

#include <QString>

namespace FileNumber {

qint64 forPatient(qint64 patientNo)
{
    return (QStringLiteral("1") + QStringLiteral("%1").arg(patientNo, 9, 10, QLatin1Char('0')))
        .toLongLong();
}

} // namespace FileNumber
