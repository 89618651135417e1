#pragma once

#include "core/Money.h"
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

    // The price less the discount; nullopt while either does not read as an amount (an empty
    // discount is none).
    static std::optional<Money> chargeTotal(const QString &price, const QString &discount);

    // The patient's payment report.
    ReportDocument report() const;

private:
    QString patientName() const;

    ClinicContext &m_context;
    const std::optional<Patient> &m_patient;
};
