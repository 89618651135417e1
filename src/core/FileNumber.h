#pragma once

#include <QtGlobal>

// A patient's file number: the digit 1 followed by the patient number, zero-padded to nine
// digits (patient 57 has file number 1000000057).
namespace FileNumber {

qint64 forPatient(qint64 patientNo);

} // namespace FileNumber
