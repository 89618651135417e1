/*
 * Collects a charge for the ledger's patient: a service picked from the stored list or typed, its
 * price, a discount, and the total they give. Picking a service fills in its stored price. Picking
 * a service or editing the price clears the discount, and each change recomputes the total through
 * LedgerWorkflow::chargeTotal. Saving hands the three texts to LedgerWorkflow::charge and, once
 * the charge is stored, emits charged and closes.
 */
#include "TFormISLEMGIR.h"

#include "db/ClinicContext.h"
#include "db/SafeAction.h"
#include "db/ServiceRepository.h"
#include "screens/accounts/LedgerWorkflow.h"
#include "ui/FormDialog.h"
#include "ui/MoneyEdit.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>

namespace {

// Written into the discount field and the total label when the dialog opens, and into the discount
// again on each new price.
const QString NoDiscount = QStringLiteral("0,00");

} // namespace

TFormISLEMGIR::TFormISLEMGIR(ClinicContext &context, const std::optional<Patient> &patient,
                             QWidget *parent)
    : QWidget(parent, Qt::Tool | Qt::WindowStaysOnTopHint)
    , m_context(context)
    , m_patient(patient)
    , m_service(new QComboBox(this))
    , m_price(new MoneyEdit(this))
    , m_discount(new MoneyEdit(this))
    , m_total(new QLabel(NoDiscount, this))
{
    setObjectName(QStringLiteral("TFormISLEMGIR"));
    setWindowTitle(QStringLiteral("İŞLEM GİR"));
    m_service->setObjectName(QStringLiteral("sComboBox1"));
    m_service->setEditable(true);
    // Typed text stays in the edit line and is not added to the list, so a name typed by hand is
    // charged as written.
    m_service->setInsertPolicy(QComboBox::NoInsert);
    SafeAction::run(context.prompter(), [&] {
        for (const Service &service : ServiceRepository(context.db()).all())
            m_service->addItem(service.HIZMETIN_TANIMI);
    });
    // No service is preselected, so the price stays empty until a service is chosen or a price is
    // typed.
    m_service->setCurrentIndex(-1);
    m_price->setObjectName(QStringLiteral("LabelislemTutari"));
    m_discount->setObjectName(QStringLiteral("sDecimalSpinEdit1"));
    m_discount->setText(NoDiscount);
    m_total->setObjectName(QStringLiteral("LabelToplamTutar"));
    QFont bold = m_total->font();
    bold.setBold(true);
    bold.setPointSizeF(bold.pointSizeF() * 1.3);
    m_total->setFont(bold);

    QPushButton *save = FormDialog::lay(this, {{QStringLiteral("İşlem :"), m_service},
                                               {QStringLiteral("İşlem Tutarı :"), m_price},
                                               {QStringLiteral("İndirim :"), m_discount},
                                               {QStringLiteral("Toplam Tutar :"), m_total}});

    connect(m_service, &QComboBox::textActivated, this, &TFormISLEMGIR::chooseService);
    // A new price starts without a discount.
    connect(m_price, &QLineEdit::textEdited, this, [this] {
        m_discount->setText(NoDiscount);
        showTotal();
    });
    connect(m_discount, &QLineEdit::textEdited, this, &TFormISLEMGIR::showTotal);
    connect(save, &QPushButton::clicked, this, &TFormISLEMGIR::save);
    resize(440, 230);
}

void TFormISLEMGIR::chooseService(const QString &name)
{
    SafeAction::run(m_context.prompter(), [&] {
        const std::optional<Service> service = ServiceRepository(m_context.db()).findByName(name);
        // A name that is typed but not in the list leaves the price and discount as they are.
        if (!service)
            return;
        m_price->setMoney(service->HIZMETIN_FIYATI);
        m_discount->setText(NoDiscount);
        showTotal();
    });
}

void TFormISLEMGIR::showTotal()
{
    const std::optional<Money> total =
        LedgerWorkflow::chargeTotal(m_price->text(), m_discount->text());
    // Shows a dash while the price or discount does not read as an amount; a price of 100,00 with
    // a discount of 15,00 shows 85 in toDisplay's form.
    m_total->setText(total ? total->toDisplay() : QStringLiteral("—"));
}

void TFormISLEMGIR::save()
{
    bool stored = false;
    SafeAction::run(m_context.prompter(), [&] {
        stored = LedgerWorkflow(m_context, m_patient)
                     .charge({m_service->currentText(), m_price->text(), m_discount->text()});
    });
    // Stays false when the action fails, which keeps the dialog open with its entries.
    if (!stored)
        return;
    emit charged();
    close();
}
