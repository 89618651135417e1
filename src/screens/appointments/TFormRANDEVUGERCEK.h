#pragma once

#include "db/Appointment.h"

#include <QWidget>

class ClinicContext;
class PhoneEdit;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

// The appointment dialog ("RANDEVU "): books a free slot, or changes or cancels the booking of
// a booked one. "SMS" (shown only when the clinic sends SMS) asks to tell the patient. The
// calendar draws the day again when the dialog closes.
class TFormRANDEVUGERCEK : public QWidget
{
    Q_OBJECT

public:
    TFormRANDEVUGERCEK(ClinicContext &context, const Appointment &appointment, bool smsEnabled,
                       QWidget *parent = nullptr);

signals:
    // The booking was stored (or removed); sendSms: the patient is to be told.
    void stored(const Appointment &appointment, bool sendSms);
    void cancelled(const Appointment &appointment, bool sendSms);

private:
    void save();
    void cancelBooking();
    bool sendSms() const;

    ClinicContext &m_context;
    Appointment m_appointment;
    QLineEdit *m_name;
    PhoneEdit *m_phone;
    QPlainTextEdit *m_complaint;
    QPlainTextEdit *m_note;
    QCheckBox *m_sms;
};
