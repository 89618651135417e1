#pragma once

#include <QWidget>

class QComboBox;
class QLineEdit;
class ServiceRepository;

// The part both admission dialogs share: the service ("MUAYENE İŞLEM ADI") and the visit
// type ("MUAYENE TİPİ") lists, and the hidden protocol number box.
class AdmissionChoices : public QWidget
{
    Q_OBJECT

public:
    explicit AdmissionChoices(QWidget *parent = nullptr);

    // Offers every service, in table order; nothing is preselected.
    void loadServices(const ServiceRepository &services);
    // The chosen service's name, empty when none is chosen.
    QString service() const;
    // "GEBELİK", "JİNEKOLOJİK", "DETAYLI USG" or empty.
    QString visitType() const;
    void showProtocolNumber(const QString &protocolNumber);

private:
    QComboBox *m_service;
    QComboBox *m_visitType;
    QLineEdit *m_protocolNumber;
};
