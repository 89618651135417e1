#pragma once

#include "db/Appointment.h"

#include <QList>

#include <optional>

class Database;

// The appointment book (RANDEVUGERCEK). A slot holds one booking: a booking into a slot that
// another workstation has just taken is refused inside the write.
class AppointmentRepository
{
public:
    explicit AppointmentRepository(Database &db)
        : m_db(db)
    {
    }

    // The day's bookings in the order they were made. Throws DatabaseError.
    QList<Appointment> day(const QDate &date) const;
    std::optional<Appointment> find(qint64 id) const;
    // The days between first and last (both included) that have bookings.
    QList<QDate> bookedDays(const QDate &first, const QDate &last) const;

    // Stores a new booking; its ID, or none when the slot is already booked.
    std::optional<qint64> book(const Appointment &appointment);
    // Rewrites a booking's name, phone and texts; false when it is gone.
    bool change(const Appointment &appointment);
    // Removes a booking; what it was, or none when it was already gone.
    std::optional<Appointment> cancel(qint64 id);

private:
    Database &m_db;
};
