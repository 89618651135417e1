#pragma once

#include "db/Patient.h"
#include "screens/accounts/LedgerWorkflow.h"

#include <QWidget>

#include <optional>

class ClinicContext;
class QLineEdit;

// The cancellation dialog ("İPTAL ET"): the ledger row chosen, and the reason the user types
// for taking it back.
class TFormIPTAL : public QWidget
{
    Q_OBJECT

public:
    // shown: the row's description, amount and moment as the ledger lists them.
    TFormIPTAL(ClinicContext &context, const std::optional<Patient> &patient,
               const LedgerWorkflow::ShownRow &row, const QString &shown,
               QWidget *parent = nullptr);

signals:
    // The ledger's rows changed, or were found changed by another workstation.
    void changed();

private:
    void save();

    ClinicContext &m_context;
    const std::optional<Patient> &m_patient;
    LedgerWorkflow::ShownRow m_row;
    QLineEdit *m_reason;
};
