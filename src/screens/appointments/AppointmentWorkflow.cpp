/*
 * Holds the appointment rules: a day of half-hour slots starting at 08:00, mapped to and from
 * their time text; the checks and storage of an appointment; its cancellation; and the SMS texts
 * built from the stored settings. save checks the name and phone and normalizes a changed number.
 * It then books a new appointment or changes an existing one, and reports through Result what the
 * caller should do next. Every message to the user goes through the context's prompter.
 */
#include "AppointmentWorkflow.h"

#include "core/PhoneNumber.h"
#include "core/Prompter.h"
#include "core/SmsDocument.h"
#include "db/AppointmentRepository.h"
#include "db/ClinicContext.h"
#include "db/SmsSettingsRepository.h"

#include <QTime>

QString AppointmentWorkflow::slotTime(int slot)
{
    // Slot 1 is 08:00 and each further slot adds 30 minutes, so slot 3 gives 09:00 and slot 20
    // gives 17:30.
    return QTime(8, 0).addSecs((slot - 1) * 30 * 60).toString(QStringLiteral("HH:mm"));
}

int AppointmentWorkflow::slotOf(const QString &time)
{
    // Slots are matched by their exact HH:mm text, so "08:15" or "8:00" gives 0.
    for (int slot = 1; slot <= SlotCount; ++slot)
        if (slotTime(slot) == time)
            return slot;
    return 0;
}

QList<AppointmentWorkflow::Slot> AppointmentWorkflow::daySlots(const QList<Appointment> &day)
{
    // Starts with SlotCount empty slots. An appointment whose time matches no slot is left out,
    // and a later appointment in the same slot replaces an earlier one.
    QList<Slot> shown(SlotCount);
    for (const Appointment &appointment : day)
        if (const int slot = slotOf(appointment.SAAT))
            shown[slot - 1] = {appointment.ID, appointment.HastaAdISOYADI, appointment.SIKAYET};
    return shown;
}

AppointmentWorkflow::AppointmentWorkflow(ClinicContext &context)
    : m_context(context)
{
}

AppointmentWorkflow::Result AppointmentWorkflow::save(Appointment &appointment,
                                                      const QString &storedPhone)
{
    Prompter &prompter = m_context.prompter();
    if (appointment.HastaAdISOYADI.trimmed().isEmpty()) {
        prompter.inform(QStringLiteral("Hasta Adı Boş Olamaz."));
        return Result::Refused;
    }
    const QString phone = appointment.TELEFON.trimmed();
    if (phone.isEmpty()) {
        prompter.inform(QStringLiteral("Telefon Numarası Boş Olamaz."));
        return Result::FocusPhone;
    }
    // A number booked earlier in another form stays as it is while nobody changes it.
    if (phone != storedPhone.trimmed()) {
        if (const std::optional<QString> refusal = PhoneNumber::patientRefusal(phone)) {
            prompter.inform(*refusal);
            return Result::FocusPhone;
        }
        // A changed number is stored in its normalized mobile form.
        appointment.TELEFON = *PhoneNumber::normalized(phone, PhoneNumber::Kind::Mobile);
    }
    AppointmentRepository appointments(m_context.db());
    // ID 0 marks an appointment not yet stored. book returns its new ID, or nothing when the slot
    // was taken in the meantime.
    if (appointment.ID == 0) {
        const std::optional<qint64> id = appointments.book(appointment);
        if (!id) {
            prompter.warn(QStringLiteral("Bu saate az önce başka bir istasyondan randevu verildi. "
                                         "Lütfen başka bir saat seçiniz."));
            return Result::Stale;
        }
        appointment.ID = *id;
        prompter.inform(QStringLiteral("Randevu başarıyla oluşturuldu."));
        return Result::Stored;
    }
    if (!appointments.change(appointment)) {
        prompter.warn(
            QStringLiteral("Randevu bulunamadı; başka bir istasyondan iptal edilmiş olabilir."));
        return Result::Stale;
    }
    prompter.inform(QStringLiteral("Randevu başarıyla Güncellendi."));
    return Result::Stored;
}

std::optional<Appointment> AppointmentWorkflow::cancel(qint64 id)
{
    // Returns nullopt both when the user declines and when the appointment is gone; only the
    // second case warns.
    if (!m_context.prompter().ask(
            QStringLiteral("Randevuyu iptal etmek istediğinizden emin misiniz?")))
        return std::nullopt;
    const std::optional<Appointment> removed = AppointmentRepository(m_context.db()).cancel(id);
    if (!removed)
        m_context.prompter().warn(
            QStringLiteral("Randevu bulunamadı; başka bir istasyondan iptal edilmiş olabilir."));
    return removed;
}

bool AppointmentWorkflow::smsEnabled() const
{
    // The settings are loaded again on each call, so a change stored elsewhere takes effect at
    // once.
    return SmsSettingsRepository(m_context.db()).load().AKTIFLIK;
}

QString AppointmentWorkflow::bookingSms(const Appointment &appointment) const
{
    return SmsDocument::bookingMessage(
        appointment.HastaAdISOYADI, SmsSettingsRepository(m_context.db()).load().SMS_RANDEVU_KAYIT,
        appointment.TARIH, appointment.SAAT);
}

QString AppointmentWorkflow::cancellationSms(const Appointment &appointment) const
{
    return SmsDocument::cancellationMessage(
        appointment.HastaAdISOYADI,
        SmsSettingsRepository(m_context.db()).load().SMS_RANDEVU_YAKLASTI);
}
