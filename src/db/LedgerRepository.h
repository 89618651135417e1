#pragma once

#include "core/Money.h"
#include "db/SqlStatement.h"

#include <QDateTime>
#include <QString>

#include <optional>

class Database;

// What a patient's account and visits add up to, as the ledger screen shows them.
struct LedgerFigures
{
    Money balance; // Hastalar.BEKLEYENODEME: charges less payments
    Money paid;    // the payment rows' amounts
    // The most recent charge.
    QString lastChargeName;
    std::optional<Money> lastChargeAmount;

    int admissions = 0;
    int admissionsDone = 0;
    int admissionsWaiting = 0;
    int admissionsCancelled = 0;
    int admissionsNotCome = 0;
    int examinations = 0;
    int controlExaminations = 0;
    int billedExaminations = 0;
    int unbilledExaminations = 0;
    Money examinationTotal; // what the examinations were billed
    Money discountTotal;    // their services' list prices less what they were billed
    int prescriptions = 0;
};

// A payment taken from a patient.
struct Payment
{
    qint64 patientNo = 0;
    QString patientName;
    Money amount;
    QString type;
    QString note;
    QDateTime moment;
};

// A service charged to a patient.
struct Charge
{
    qint64 patientNo = 0;
    QString patientName;
    QString service;
    Money total;
    QString description;
    QDateTime moment;
};

// The patients' accounts: the ledger rows (ODEME_CIZELGESI) and each patient's outstanding
// balance (Hastalar.BEKLEYENODEME), which every charge raises and every payment lowers in the
// same transaction as its rows. A row is a charge when it names a service (ISLEM_ADI); every
// other row is listed with the payments.
class LedgerRepository
{
public:
    explicit LedgerRepository(Database &db)
        : m_db(db)
    {
    }

    // Throws DatabaseError.
    LedgerFigures figures(qint64 patientNo) const;
    Money balance(qint64 patientNo) const;

    // The patient's payment rows (with the note rows of the charges), newest first. Columns:
    // ACIKLAMA, TUTAR, ODEME_TURU, TARIH, HASTA_ADI.
    SqlStatement paymentsQuery(qint64 patientNo) const;
    // Every ledger row of every patient, newest first; same columns.
    SqlStatement allRowsQuery() const;

    // Writes the payment row and lowers the balance, both or neither.
    void pay(const Payment &payment);
    // Writes the charge row and its note row and raises the balance, all or nothing.
    void charge(const Charge &charge);

private:
    // Adds change to the patient's balance; false when there is no such patient.
    bool changeBalance(qint64 patientNo, Money change);

    Database &m_db;
};
