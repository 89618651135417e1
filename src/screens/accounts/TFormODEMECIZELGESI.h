#pragma once

#include "db/Patient.h"

#include <QWidget>

#include <memory>
#include <optional>

class ClinicContext;
class LedgerModel;
struct LedgerFigures;
namespace Ui {
class LedgerScreen;
}

// The patient ledger ("HASTA ÇİZELGESİ"): one patient's balance, payments and visit figures,
// with payments, charges, their cancellation and the payment report. The registry opens it for the
// patient chosen in its list; the main menu opens the unbound copy (TFormODEMECIZELGESI2), which
// lists every patient's rows until a patient is chosen with "HASTA SEÇ" and then works the same
// way.
class TFormODEMECIZELGESI : public QWidget
{
    Q_OBJECT

public:
    enum class Copy
    {
        OfPatient,
        Unbound
    };

    TFormODEMECIZELGESI(ClinicContext &context, Copy copy, QWidget *parent = nullptr);
    ~TFormODEMECIZELGESI() override;

    // Shows the patient's account. Throws DatabaseError.
    void showPatient(qint64 patientNo);

private:
    struct CopyTraits;
    static const CopyTraits &traits(Copy copy);

    void refresh();
    void showFigures(const LedgerFigures &figures);
    void choosePatient();
    void openPayment();
    void openCharge();
    // "İPTAL ET" on the grid's current row.
    void openCancel();
    void printReport();
    // Every patient's ledger rows, grouped by patient (the unbound copy).
    void printEveryPatient();

    std::unique_ptr<Ui::LedgerScreen> m_ui;
    ClinicContext &m_context;
    const CopyTraits &m_copy;
    std::optional<Patient> m_patient;
    LedgerModel *m_rows;
};
