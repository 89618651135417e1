#pragma once

#include "core/Money.h"
#include "db/LedgerRepository.h"
#include "db/Patient.h"
#include "reports/ReportDocument.h"

#include <QDate>
#include <QTime>

#include <optional>

class ClinicContext;

// The ledger's actions for the patient whose account it shows (none yet on the copy opened
// from the main menu): taking a payment, charging a service, printing the account.
class LedgerWorkflow
{
public:
    // A payment as typed into the payment dialog.
    struct PaymentInput
    {
        QString amount;
        QString type;
        QString note;
        QDate date;
        QTime time;
    };
    // A charge as typed into the charge dialog.
    struct ChargeInput
    {
        QString service;
        QString price;
        QString discount;
    };

    // A ledger row as the grid showed it when "İPTAL ET" was pressed.
    struct ShownRow
    {
        qint64 id = 0; // 0: no row chosen
        bool cancelled = false;
        bool cancellation = false; // a counter-entry
    };
    // How a cancellation went. Outdated: the rows shown are no longer the database's, so the
    // ledger reads them again.
    enum class Outcome
    {
        Done,
        Refused,
        Outdated
    };

    // The payment types offered, as the clinic writes them ("KREDİ KARTI " with its blank).
    static const QStringList PaymentTypes;

    LedgerWorkflow(ClinicContext &context, const std::optional<Patient> &patient);

    // "ÖDEME YAP": true when there is something to pay, else the user is told.
    bool canTakePayment();
    // True when the ledger shows a patient, else the user is told to choose one first.
    bool requirePatient();
    // Checks and stores a payment; true when stored.
    bool pay(const PaymentInput &input);
    // Checks and stores a charge; true when stored.
    bool charge(const ChargeInput &input);
    // "İPTAL ET": Done when the row can be cancelled, else the user is told why.
    Outcome canCancel(const ShownRow &row);
    // Cancels the row (a charge's note row cancels its charge) for the reason typed: Done when
    // the counter-entry is stored.
    Outcome cancel(const ShownRow &row, const QString &reason);

    // Why an amount typed into the ledger's dialogs is refused; a signed one is told how a
    // wrong entry is corrected.
    static QString amountRefusal(const QString &what, const QString &text);

    // The price less the discount; nullopt while either does not read as an amount (an empty
    // discount is none).
    static std::optional<Money> chargeTotal(const QString &price, const QString &discount);

    // The patient's payment report.
    ReportDocument report() const;

private:
    QString patientName() const;
    // Tells the user why the database refused a cancellation.
    Outcome refusal(LedgerRepository::CancelOutcome outcome);

    ClinicContext &m_context;
    const std::optional<Patient> &m_patient;
};
