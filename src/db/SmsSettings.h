#pragma once

#include <QString>
#include <QUrl>

// The SMS gateway account and message texts (SMS_AYARI, row NO 1).
struct SmsSettings
{
    // The provider's path when none is stored.
    static inline const QString DefaultGatewayPath = QStringLiteral("/panel/smsgonderNNpost.php");

    QString API_KUL_NO;           // customer number
    QString API_KUL_ADI;          // user name
    QString API_SIFRE;            // password, sent to the gateway with every message
    QString ORGINATOR;            // sender name shown on the phone
    QString SMS_RANDEVU_KAYIT;    // text of the booking message
    QString SMS_RANDEVU_YAKLASTI; // text of the cancellation message
    bool AKTIFLIK = false;        // sending switched on
    QString API_SUNUCU;           // gateway host, optionally with ":port"
    QString API_YOLU;             // gateway path; empty means DefaultGatewayPath

    // "http://" + host + path; invalid while no host is set or the two do not make an address.
    QUrl gatewayUrl() const
    {
        if (API_SUNUCU.trimmed().isEmpty())
            return QUrl();
        const QString path = API_YOLU.trimmed().isEmpty() ? DefaultGatewayPath : API_YOLU.trimmed();
        return QUrl(QStringLiteral("http://") + API_SUNUCU.trimmed() + path, QUrl::StrictMode);
    }

    bool operator==(const SmsSettings &) const = default;
};
