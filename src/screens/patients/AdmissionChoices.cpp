/*
 * Builds the two choice lists shared by the admission dialogs and reads the user's choices back as
 * plain text. The constructor fixes the three visit types. loadServices then fills the service
 * list from the repository. Until a row is picked in each list, service() and visitType() return
 * an empty string.
 */
#include "AdmissionChoices.h"

#include "db/ServiceRepository.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>

AdmissionChoices::AdmissionChoices(QWidget *parent)
    : QWidget(parent)
    , m_service(new QComboBox(this))
    , m_visitType(new QComboBox(this))
    , m_protocolNumber(new QLineEdit(this))
{
    m_service->setObjectName(QStringLiteral("sComboBox1"));
    m_visitType->setObjectName(QStringLiteral("sComboBox2"));
    m_protocolNumber->setObjectName(QStringLiteral("EdtbelgeNo"));
    // The protocol number box starts hidden, and showProtocolNumber only sets its text; neither
    // call shows it.
    m_protocolNumber->hide();
    m_visitType->addItems(
        {QStringLiteral("GEBELİK"), QStringLiteral("JİNEKOLOJİK"), QStringLiteral("DETAYLI USG")});
    // Index -1 leaves no visit type preselected, so visitType() stays empty until the user picks
    // one.
    m_visitType->setCurrentIndex(-1);
    m_service->setMinimumWidth(260);

    auto *layout = new QFormLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addRow(new QLabel(QStringLiteral("MUAYENE İŞLEM ADI"), this), m_service);
    layout->addRow(new QLabel(QStringLiteral("MUAYENE TİPİ"), this), m_visitType);
}

void AdmissionChoices::loadServices(const ServiceRepository &services)
{
    m_service->clear();
    for (const Service &service : services.all())
        m_service->addItem(service.HIZMETIN_TANIMI);
    // Reset after refilling so an earlier choice never carries over into the new list.
    m_service->setCurrentIndex(-1);
}

QString AdmissionChoices::service() const
{
    return m_service->currentIndex() < 0 ? QString() : m_service->currentText();
}

QString AdmissionChoices::visitType() const
{
    return m_visitType->currentIndex() < 0 ? QString() : m_visitType->currentText();
}

void AdmissionChoices::showProtocolNumber(const QString &protocolNumber)
{
    m_protocolNumber->setText(protocolNumber);
}
