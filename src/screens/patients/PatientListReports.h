#pragma once

#include "db/SqlStatement.h"
#include "reports/ReportDocument.h"

#include <optional>

class ClinicContext;

// "HASTA LİSTESİ RAPORU" and "HASTALAR ÖDEME RAPORU" of the registry: the patients its list
// shows (listed: the list's report query), read when printed. None when they could not be read
// (the user was told why).
namespace PatientListReports {

std::optional<ReportDocument> patientList(ClinicContext &context, const SqlStatement &listed);
std::optional<ReportDocument> payments(ClinicContext &context, const SqlStatement &listed);

} // namespace PatientListReports
