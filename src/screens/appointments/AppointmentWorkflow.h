#pragma once

#include "db/Appointment.h"

#include <QList>

#include <optional>

class ClinicContext;

// The appointment book's actions: the day's slots, booking, changing and cancelling with their
// checks and messages, and the texts of the SMS that tell the patient.
class AppointmentWorkflow
{
public:
    static constexpr int SlotCount = 28;

    // What a slot shows: the booking's ID (0 when free), the name and the complaint.
    struct Slot
    {
        qint64 id = 0;
        QString name;
        QString complaint;

        bool operator==(const Slot &) const = default;
    };

    enum class Result
    {
        Refused,    // a check failed; the dialog stays as it is
        FocusPhone, // the phone is missing or short; the dialog puts the caret there
        Stale,      // the slot or booking changed on another workstation: redraw the day
        Stored
    };

    // "08:00" for slot 1 … "21:30" for slot 28.
    static QString slotTime(int slot);
    // The slot of a time, 0 for a time that is no slot.
    static int slotOf(const QString &time);
    // The day's slots, index 0 for slot 1; of two bookings in one slot the later one shows.
    static QList<Slot> daySlots(const QList<Appointment> &day);

    explicit AppointmentWorkflow(ClinicContext &context);

    // Checks and stores a new booking (no ID) or a change; a new booking gets its ID. The
    // telephone is kept in its one stored form, unless it is still storedPhone, the number the
    // booking had (which may be in an older form).
    Result save(Appointment &appointment, const QString &storedPhone = QString());
    // Asks, then removes the booking; what it was, none when not removed.
    std::optional<Appointment> cancel(qint64 id);

    // Whether the clinic sends SMS (SMS_AYARI.AKTIFLIK).
    bool smsEnabled() const;
    // The message bodies sent to the patient.
    QString bookingSms(const Appointment &appointment) const;
    QString cancellationSms(const Appointment &appointment) const;

private:
    ClinicContext &m_context;
};
