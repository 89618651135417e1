/*
 * Shows one examination's protocol, patient, date and billed service in its own window, and saves
 * another service and amount for it. The constructor fills the labels, loads the service list with
 * each price stored as the item's data, then sets the billed amount. Choosing a service copies its
 * price into the amount, and the save button passes the protocol number, the chosen service's text
 * and the amount text to ServiceUpdateWorkflow.
 */
#include "TFormTUTAREKLEME.h"

#include "ui_TFormTUTAREKLEME.h"

#include "core/DateText.h"
#include "db/ClinicContext.h"
#include "db/Examination.h"
#include "db/SafeAction.h"
#include "db/ServiceRepository.h"
#include "screens/polyclinic/ServiceUpdateWorkflow.h"

TFormTUTAREKLEME::TFormTUTAREKLEME(ClinicContext &context, const Examination &examination,
                                   QWidget *parent)
    : QWidget(parent, Qt::Window)
    , m_ui(std::make_unique<Ui::TFormTUTAREKLEME>())
    , m_context(context)
    , m_protocolNo(examination.PROTOKOL_NO)
{
    m_ui->setupUi(this);
    m_ui->Label1->setText(m_protocolNo);
    m_ui->adiSoyadi->setText(examination.HASTA_ADI + u' ' + examination.HASTA_SOYADI);
    m_ui->islemTarihi->setText(DateText::toText(examination.TARIH));
    loadServices(examination.FATURA_TIPI);
    m_ui->sCurrencyEdit1->setMoney(examination.FATURA_FIYATI);
    // A service chosen brings its price, which can then be changed.
    connect(m_ui->sComboBox1, &QComboBox::activated, this, [this](int index) {
        m_ui->sCurrencyEdit1->setMoney(
            Money::fromUnits(m_ui->sComboBox1->itemData(index).toLongLong()));
    });
    connect(m_ui->kaydetButton, &QPushButton::clicked, this, &TFormTUTAREKLEME::save);
    resize(480, sizeHint().height());
}

TFormTUTAREKLEME::~TFormTUTAREKLEME() = default;

void TFormTUTAREKLEME::loadServices(const QString &current)
{
    QComboBox *services = m_ui->sComboBox1;
    for (const Service &service : ServiceRepository(m_context.db()).all())
        services->addItem(service.HIZMETIN_TANIMI, service.HIZMETIN_FIYATI.units());
    // A service no longer offered stays in sight, but nothing is chosen for it.
    services->setPlaceholderText(current);
    // When current is not in the list, findText gives -1, nothing is selected and the combo box
    // shows the placeholder instead.
    services->setCurrentIndex(services->findText(current, Qt::MatchExactly));
}

void TFormTUTAREKLEME::save()
{
    SafeAction::run(m_context.prompter(), QStringLiteral("P0065"), [this] {
        // A false result keeps the window open with its entries; updated is emitted and the window
        // closed only after a save that went through.
        if (!ServiceUpdateWorkflow(m_context).save(m_protocolNo, m_ui->sComboBox1->currentText(),
                                                   m_ui->sCurrencyEdit1->text()))
            return;
        emit updated();
        close();
    });
}
