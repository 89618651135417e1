#pragma once

#include "db/Patient.h"

#include <QWidget>

#include <optional>

class ClinicContext;
class DateEdit;
class MoneyEdit;
class QComboBox;
class QPlainTextEdit;
class TimeEdit;

// The payment dialog ("ÖDEME YAP"): amount, payment type, note, and the moment of payment,
// preset to now.
class TFormODEMEYAP : public QWidget
{
    Q_OBJECT

public:
    TFormODEMEYAP(ClinicContext &context, const std::optional<Patient> &patient,
                  QWidget *parent = nullptr);

signals:
    void paid();

private:
    void save();

    ClinicContext &m_context;
    const std::optional<Patient> &m_patient;
    MoneyEdit *m_amount;
    QComboBox *m_type;
    QPlainTextEdit *m_note;
    DateEdit *m_date;
    TimeEdit *m_time;
};
