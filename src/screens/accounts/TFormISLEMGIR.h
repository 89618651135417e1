#pragma once

#include "core/Money.h"
#include "db/Patient.h"

#include <QWidget>

#include <optional>

class ClinicContext;
class MoneyEdit;
class QComboBox;
class QLabel;

// The charge dialog ("İŞLEM GİR"): a service with its price, a discount and the total charged
// to the patient's account.
class TFormISLEMGIR : public QWidget
{
    Q_OBJECT

public:
    TFormISLEMGIR(ClinicContext &context, const std::optional<Patient> &patient,
                  QWidget *parent = nullptr);

signals:
    void charged();

private:
    void chooseService(const QString &name);
    void showTotal();
    void save();

    ClinicContext &m_context;
    const std::optional<Patient> &m_patient;
    QComboBox *m_service;
    MoneyEdit *m_price;
    MoneyEdit *m_discount;
    QLabel *m_total;
};
