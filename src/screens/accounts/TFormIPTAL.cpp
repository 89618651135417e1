/*
 * Shows the chosen ledger row and takes the reason for cancelling it. Saving hands the row and the
 * reason to LedgerWorkflow::cancel and, unless the workflow refuses, emits changed and closes so
 * the ledger reads its rows again.
 */
#include "TFormIPTAL.h"

#include "db/ClinicContext.h"
#include "db/SafeAction.h"
#include "ui/FormDialog.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

TFormIPTAL::TFormIPTAL(ClinicContext &context, const std::optional<Patient> &patient,
                       const LedgerWorkflow::ShownRow &row, const QString &shown, QWidget *parent)
    : QWidget(parent, Qt::Tool | Qt::WindowStaysOnTopHint)
    , m_context(context)
    , m_patient(patient)
    , m_row(row)
    , m_reason(new QLineEdit(this))
{
    setObjectName(QStringLiteral("TFormIPTAL"));
    setWindowTitle(QStringLiteral("İPTAL ET"));
    auto *what = new QLabel(shown, this);
    what->setObjectName(QStringLiteral("iptalEdilen"));
    what->setWordWrap(true);
    m_reason->setObjectName(QStringLiteral("iptalNedeni"));
    QPushButton *save = FormDialog::lay(this, {{QStringLiteral("İptal Edilecek Kayıt :"), what},
                                               {QStringLiteral("İptal Nedeni :"), m_reason}});
    connect(save, &QPushButton::clicked, this, &TFormIPTAL::save);
    connect(m_reason, &QLineEdit::returnPressed, this, &TFormIPTAL::save);
    resize(480, 160);
    m_reason->setFocus();
}

void TFormIPTAL::save()
{
    // Stays Refused when the action fails before cancel returns, which keeps the dialog open with
    // the reason still typed.
    auto outcome = LedgerWorkflow::Outcome::Refused;
    SafeAction::run(m_context.prompter(), [&] {
        outcome = LedgerWorkflow(m_context, m_patient).cancel(m_row, m_reason->text());
    });
    // Outdated also closes the dialog, because changed makes the ledger read the rows the database
    // now holds.
    if (outcome == LedgerWorkflow::Outcome::Refused)
        return;
    emit changed();
    close();
}
