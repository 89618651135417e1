/*
 * Takes a payment for the ledger's patient: the amount, payment type, a note, and the moment paid,
 * preset to the context clock's current time. Saving first passes the form through InputRules,
 * then hands the entries to LedgerWorkflow::pay. Once the payment is stored it emits paid and
 * closes.
 */
#include "TFormODEMEYAP.h"

#include "core/Clock.h"
#include "db/ClinicContext.h"
#include "db/SafeAction.h"
#include "screens/accounts/LedgerWorkflow.h"
#include "ui/FormDialog.h"
#include "ui/InputRules.h"
#include "ui/MoneyEdit.h"
#include "ui/TypedDateTimeEdit.h"

#include <QComboBox>
#include <QPlainTextEdit>
#include <QPushButton>

TFormODEMEYAP::TFormODEMEYAP(ClinicContext &context, const std::optional<Patient> &patient,
                             QWidget *parent)
    : QWidget(parent, Qt::Tool | Qt::WindowStaysOnTopHint)
    , m_context(context)
    , m_patient(patient)
    , m_amount(new MoneyEdit(this))
    , m_type(new QComboBox(this))
    , m_note(new QPlainTextEdit(this))
    , m_date(new DateEdit(this))
    , m_time(new TimeEdit(this))
{
    setObjectName(QStringLiteral("TFormODEMEYAP"));
    setWindowTitle(QStringLiteral("ÖDEME YAP"));
    m_amount->setObjectName(QStringLiteral("odemeTutari"));
    m_type->setObjectName(QStringLiteral("odemeTipi"));
    // The type list is editable and starts blank, so the user picks one of PaymentTypes or types
    // another; pay gets the text as shown.
    m_type->setEditable(true);
    m_type->addItems(LedgerWorkflow::PaymentTypes);
    m_type->setCurrentIndex(-1);
    m_note->setObjectName(QStringLiteral("aciklama"));
    // Tab moves focus out of the note instead of typing a tab into it.
    m_note->setTabChangesFocus(true);
    m_note->setMaximumHeight(90);
    // A single reading of now sets both the date and the time, so the two cannot fall on either
    // side of midnight.
    const QDateTime now = context.clock().now();
    m_date->setObjectName(QStringLiteral("odemeTarihi"));
    m_date->setDate(now.date());
    m_time->setObjectName(QStringLiteral("odemeSaati"));
    m_time->setTime(now.time());
    InputRules::limitText(m_note);

    QPushButton *save = FormDialog::lay(this, {{QStringLiteral("Ödeme Tutarı :"), m_amount},
                                               {QStringLiteral("Ödeme Tipi :"), m_type},
                                               {QStringLiteral("Açıklama :"), m_note},
                                               {QStringLiteral("Ödeme Tarihi :"), m_date},
                                               {QStringLiteral("Ödeme Saati :"), m_time}});
    connect(save, &QPushButton::clicked, this, &TFormODEMEYAP::save);
    // Pressing Enter in the amount moves on to the payment type.
    connect(m_amount, &QLineEdit::returnPressed, m_type, qOverload<>(&QWidget::setFocus));
    resize(420, 300);
    m_amount->setFocus();
}

void TFormODEMEYAP::save()
{
    // When InputRules refuses the inputs, the dialog stays open and nothing is stored.
    if (!InputRules::accepted(m_context.prompter(), this))
        return;
    bool stored = false;
    SafeAction::run(m_context.prompter(), [&] {
        stored = LedgerWorkflow(m_context, m_patient)
                     .pay({m_amount->text(), m_type->currentText(), m_note->toPlainText(),
                           m_date->date(), m_time->time()});
    });
    // stored stays false when the action fails, which keeps the dialog open.
    if (!stored)
        return;
    emit paid();
    close();
}
