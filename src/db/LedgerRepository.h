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

// A wrong charge or payment taken back: rowId is the row chosen in the ledger (a payment, a
// charge, or a charge's note row, which stands for its charge).
struct Cancellation
{
    qint64 rowId = 0;
    QString reason;
    QDateTime moment;
};

// The patients' accounts: the ledger rows (ODEME_CIZELGESI) and each patient's outstanding
// balance (Hastalar.BEKLEYENODEME), which every charge raises and every payment lowers in the
// same transaction as its rows. A row is a charge when it names a service (ISLEM_ADI); every
// other row is listed with the payments. Rows are never changed or deleted: a charge or
// payment is taken back by a counter-entry (IPTAL_EDILEN_ID naming it, the same positive
// amount, ODEME_TURU CancellationType), which moves the balance back; the balance is always
// the charges less the payments that are not cancelled.
class LedgerRepository
{
public:
    // The payment type of a counter-entry.
    static inline const QString CancellationType = QStringLiteral("İPTAL");

    // Whether a row can be cancelled, and when not, why.
    enum class CancelOutcome
    {
        Cancellable, // cancel(): cancelled
        NoSuchRow,
        IsCancellation,   // a counter-entry is not cancelled
        AlreadyCancelled, // a row is cancelled once
        NoCharge,         // a note row whose charge is not known
        NoPatient,        // the patient's record is gone, so the balance cannot follow
    };

    explicit LedgerRepository(Database &db)
        : m_db(db)
    {
    }

    // FROM clause of the ledger rows "o", each with "x", the counter-entry that cancels it (for
    // a charge's note row, the one that cancels its charge), when there is one.
    static QString rowsWithCancellations();
    // SQL over "o": the description as lists show it, a counter-entry's with its reason.
    static QString shownDescription();

    // Throws DatabaseError.
    LedgerFigures figures(qint64 patientNo) const;
    Money balance(qint64 patientNo) const;

    // The patient's payment rows (with the note rows of the charges and the counter-entries),
    // newest first. Columns: ACIKLAMA (shownDescription), TUTAR, ODEME_TURU, TARIH, the ID of
    // the counter-entry that cancels the row (NULL when none), HASTA_ADI, ID, IPTAL_EDILEN_ID.
    SqlStatement paymentsQuery(qint64 patientNo) const;
    // Every ledger row of every patient, newest first; same columns.
    SqlStatement allRowsQuery() const;

    // Writes the payment row and lowers the balance, both or neither.
    void pay(const Payment &payment);
    // Writes the charge row and its note row (which names it) and raises the balance, all or
    // nothing.
    void charge(const Charge &charge);

    // Whether the row can be cancelled as the database stands now.
    CancelOutcome cancellable(qint64 rowId) const;
    // Writes the counter-entry and moves the balance back, both or neither; nothing when the
    // row cannot be cancelled (also when another workstation cancelled it meanwhile).
    CancelOutcome cancel(const Cancellation &cancellation);

private:
    struct Target;
    // The row that cancelling rowId takes back, read now.
    CancelOutcome target(qint64 rowId, Target &found) const;
    // Adds change to the patient's balance; false when there is no such patient.
    bool changeBalance(qint64 patientNo, Money change);

    Database &m_db;
};
