#include "SmsDocument.h"

#include "core/DateText.h"

namespace SmsDocument {

namespace {

// XML's five special characters become references. Line breaks and tabs too, so that the
// document stays on one line and they come back as they were; the other control characters
// cannot stand in an XML document at all and are left out.
QString escaped(const QString &value)
{
    QString text;
    text.reserve(value.size());
    for (const QChar c : value) {
        switch (c.unicode()) {
        case u'&':
            text += QStringLiteral("&amp;");
            break;
        case u'<':
            text += QStringLiteral("&lt;");
            break;
        case u'>':
            text += QStringLiteral("&gt;");
            break;
        case u'"':
            text += QStringLiteral("&quot;");
            break;
        case u'\'':
            text += QStringLiteral("&apos;");
            break;
        case u'\t':
        case u'\n':
        case u'\r':
            text += QStringLiteral("&#%1;").arg(c.unicode());
            break;
        default:
            if (c.unicode() >= 0x20 && c.unicode() != 0xFFFE && c.unicode() != 0xFFFF)
                text += c;
        }
    }
    return text;
}

} // namespace

QString bookingMessage(const QString &name, const QString &text, const QDate &day,
                       const QString &time)
{
    return cancellationMessage(name, text) + QStringLiteral(" Randevu: ") + DateText::toText(day) +
           QStringLiteral(" - ") + time;
}

QString cancellationMessage(const QString &name, const QString &text)
{
    return name + QStringLiteral(", ") + text;
}

QByteArray build(const Account &account, const QString &phone, const QString &message)
{
    return (QStringLiteral("<sms><kno>") + escaped(account.kno) + QStringLiteral("</kno><kulad>") +
            escaped(account.kulad) + QStringLiteral("</kulad><sifre>") + escaped(account.sifre) +
            QStringLiteral("</sifre><gonderen>") + escaped(account.gonderen) +
            QStringLiteral("</gonderen><telmesajlar><telmesaj><tel>") + escaped(phone) +
            QStringLiteral("</tel><mesaj> Sayın ") + escaped(message) +
            QStringLiteral(" </mesaj></telmesaj></telmesajlar><tur>Turkce</tur></sms>"))
        .toUtf8();
}

} // namespace SmsDocument
