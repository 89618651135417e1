#pragma once

#include "reports/ReportDocument.h"

#include <QDateTime>
#include <QList>

struct ClinicIdentity;
struct StaffMember;
struct StaffPayment;

// The human resources lists as printed, on A4 landscape: the staff register ("PERSONEL
// LİSTESİ") and the salary payments ("PERSONEL ÖDEMELERİ") with the sums of their amounts.
namespace StaffReports {

ReportDocument members(const ClinicIdentity &clinic, const QList<StaffMember> &members,
                       const QDateTime &printedAt);
ReportDocument payments(const ClinicIdentity &clinic, const QList<StaffPayment> &payments,
                        const QDateTime &printedAt);

} // namespace StaffReports
