#pragma once

#include <QByteArray>
#include <QDate>
#include <QString>

// The SMS gateway's request: one message to one phone, as an XML document the provider reads.
namespace SmsDocument {

// The gateway account the document carries (SMS_AYARI).
struct Account
{
    QString kno;      // customer number
    QString kulad;    // user name
    QString sifre;    // password
    QString gonderen; // sender name shown on the phone
};

// The message body of a booking: name, ", ", text, " Randevu: ", day as "dd.MM.yyyy", " - ",
// time.
QString bookingMessage(const QString &name, const QString &text, const QDate &day,
                       const QString &time);
// The message body of a cancellation: name, ", ", text.
QString cancellationMessage(const QString &name, const QString &text);

// The document in UTF-8 without a byte-order mark, on one line, the elements as the provider
// expects them (the body greets with " Sayın " and ends with a blank). Every value is escaped,
// so a name such as "A & B <C>" arrives as typed and the document stays readable.
QByteArray build(const Account &account, const QString &phone, const QString &message);

} // namespace SmsDocument
