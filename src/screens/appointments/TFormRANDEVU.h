#pragma once

#include "db/Appointment.h"

#include <QList>
#include <QPointer>
#include <QWidget>

class ClinicContext;
class PagedQueryModel;
class QCalendarWidget;
class QLabel;
class QPushButton;
class QTableView;
class SmsSender;

// The appointment calendar ("RANDEVU SİSTEMİ"): a month calendar whose booked days are bold,
// and the chosen day's 28 half-hour slots from 08:00 to 21:30, each showing the booked name
// (its complaint as the tool tip). A slot opens the appointment dialog; arrow keys move between
// slots and Enter opens one. "SMS GEÇMİŞİ" lists what was sent to the SMS gateway.
class TFormRANDEVU : public QWidget
{
    Q_OBJECT

public:
    explicit TFormRANDEVU(ClinicContext &context, QWidget *parent = nullptr);
    ~TFormRANDEVU() override;

    // Draws the chosen day's slots again. Throws DatabaseError.
    void showDay();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *buildSlots();
    void paintSlot(int slot, const QString &name, const QString &complaint, bool passed);
    void markBookedDays();
    void openSlot(int slot);
    void sendSms(bool booking, const Appointment &appointment);
    void refreshSmsLog();
    // The log lists the outcome before the message.
    void showOutcomeFirst();

    ClinicContext &m_context;
    QCalendarWidget *m_calendar;
    QLabel *m_dayTitle;
    QList<QPushButton *> m_slots;
    QList<qint64> m_bookings; // the booking ID of each slot, 0 when free
    QTableView *m_smsLog;
    PagedQueryModel *m_smsLogModel;
    // The application's, so that closing the calendar does not abandon a message on its way.
    QPointer<SmsSender> m_sender;
};
