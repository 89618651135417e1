/*
 * Reads and writes the half-hour appointment book in RANDEVUGERCEK. Rows become Appointment values
 * by column position, following the shared Select text. Writes go through fieldsOf, which never
 * carries the slot. The two writes that must see a consistent slot, book and cancel, do their read
 * and their write inside one m_db.transaction.
 */
#include "AppointmentRepository.h"

#include "core/DateText.h"
#include "db/Database.h"

#include <QSqlRecord>

namespace {

const QString Select = QStringLiteral("SELECT ID, HastaAdISOYADI, TARIH, SAAT, TELEFON, SIKAYET, "
                                      "ACIKLAMA FROM RANDEVUGERCEK ");

// Reads by position, so the order must match the column list in Select: ID, name, TARIH, SAAT,
// TELEFON, SIKAYET, ACIKLAMA.
Appointment fromRecord(const QSqlRecord &row)
{
    return Appointment{
        row.value(0).toLongLong(), row.value(1).toString(), DateText::fromSqlDate(row.value(2)),
        row.value(3).toString(),   row.value(4).toString(), row.value(5).toString(),
        row.value(6).toString()};
}

// TARIH and SAAT are left out, so change() cannot move a booking to another slot; book adds them
// itself. AKTIFLIK is written as 1 on every insert and update.
Database::Fields fieldsOf(const Appointment &appointment)
{
    return {{QStringLiteral("HastaAdISOYADI"), appointment.HastaAdISOYADI},
            {QStringLiteral("TELEFON"), appointment.TELEFON},
            {QStringLiteral("SIKAYET"), appointment.SIKAYET},
            {QStringLiteral("ACIKLAMA"), appointment.ACIKLAMA},
            {QStringLiteral("AKTIFLIK"), 1}};
}

} // namespace

QList<Appointment> AppointmentRepository::day(const QDate &date) const
{
    QList<Appointment> appointments;
    for (const QSqlRecord &row : m_db.records(
             Select + QStringLiteral("WHERE TARIH = ? ORDER BY ID"), {DateText::toSqlDate(date)}))
        appointments.append(fromRecord(row));
    return appointments;
}

std::optional<Appointment> AppointmentRepository::find(qint64 id) const
{
    const QList<QSqlRecord> rows = m_db.records(Select + QStringLiteral("WHERE ID = ?"), {id});
    if (rows.isEmpty())
        return std::nullopt;
    return fromRecord(rows.first());
}

// DISTINCT gives one entry per booked day. There is no ORDER BY, so the days come in whatever
// order the database returns them.
QList<QDate> AppointmentRepository::bookedDays(const QDate &first, const QDate &last) const
{
    QList<QDate> days;
    for (const QSqlRecord &row :
         m_db.records(QStringLiteral("SELECT DISTINCT TARIH FROM RANDEVUGERCEK WHERE TARIH "
                                     "BETWEEN ? AND ?"),
                      {DateText::toSqlDate(first), DateText::toSqlDate(last)}))
        days.append(DateText::fromSqlDate(row.value(0)));
    return days;
}

// The occupancy check and the insert share one transaction, so two workstations cannot both fill
// the same TARIH/SAAT. A taken slot gives nullopt.
std::optional<qint64> AppointmentRepository::book(const Appointment &appointment)
{
    return m_db.transaction([&]() -> std::optional<qint64> {
        if (m_db.scalar(QStringLiteral("SELECT 1 FROM RANDEVUGERCEK WHERE TARIH = ? AND SAAT = ? "
                                       "LIMIT 1"),
                        {DateText::toSqlDate(appointment.TARIH), appointment.SAAT})
                .isValid())
            return std::nullopt;
        return m_db.insert(
            QStringLiteral("RANDEVUGERCEK"),
            fieldsOf(appointment) +
                Database::Fields{{QStringLiteral("TARIH"), DateText::toSqlDate(appointment.TARIH)},
                                 {QStringLiteral("SAAT"), appointment.SAAT}});
    });
}

// Matches on appointment.ID only; the ID must come from a previous find or book.
bool AppointmentRepository::change(const Appointment &appointment)
{
    return m_db.update(QStringLiteral("RANDEVUGERCEK"), fieldsOf(appointment),
                       QStringLiteral("ID = ?"), {appointment.ID}) > 0;
}

// The returned Appointment is the row as it was read just before deletion; nullopt means it was
// already gone.
std::optional<Appointment> AppointmentRepository::cancel(qint64 id)
{
    return m_db.transaction([&] {
        const std::optional<Appointment> appointment = find(id);
        if (appointment)
            m_db.exec(QStringLiteral("DELETE FROM RANDEVUGERCEK WHERE ID = ?"), {id});
        return appointment;
    });
}
