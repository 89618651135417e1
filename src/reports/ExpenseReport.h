#pragma once

#include "reports/ReportDocument.h"

#include <QDateTime>
#include <QList>

struct ClinicIdentity;
struct Expense;

// The expenses listed on the expenses screen ("GİDERLER LİSTESİ") on A4: one line per expense
// and the sum of their amounts.
namespace ExpenseReport {

ReportDocument build(const ClinicIdentity &clinic, const QList<Expense> &expenses,
                     const QDateTime &printedAt);

} // namespace ExpenseReport
