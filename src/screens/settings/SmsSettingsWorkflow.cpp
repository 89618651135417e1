/*
 * Loads and saves the SMS gateway settings. load() fills any empty message text or path with its
 * default. save() normalises the host and path, checks them, stores the settings and reports the
 * outcome; it returns false after a warning at every failure.
 */
#include "SmsSettingsWorkflow.h"

#include "core/Prompter.h"
#include "db/ClinicContext.h"
#include "db/SmsSettingsRepository.h"

#include <QRegularExpression>

SmsSettings SmsSettingsWorkflow::load() const
{
    SmsSettings settings;
    try {
        // If the read fails, settings stays default-constructed, and the defaults below are still
        // filled in.
        settings = SmsSettingsRepository(m_ctx.db()).load();
    } catch (const DatabaseError &error) {
        m_ctx.prompter().warn(QStringLiteral("SMS ayarları okunamadı: ") + error.message());
    }
    // Texts saved earlier are shown as saved, so saving the account again keeps them.
    if (settings.SMS_RANDEVU_KAYIT.isEmpty())
        settings.SMS_RANDEVU_KAYIT = BookingText;
    if (settings.SMS_RANDEVU_YAKLASTI.isEmpty())
        settings.SMS_RANDEVU_YAKLASTI = CancellationText;
    if (settings.API_YOLU.isEmpty())
        settings.API_YOLU = SmsSettings::DefaultGatewayPath;
    return settings;
}

bool SmsSettingsWorkflow::save(SmsSettings settings)
{
    Prompter &prompter = m_ctx.prompter();
    QString host = settings.API_SUNUCU.trimmed();
    if (host.startsWith(QStringLiteral("http://"), Qt::CaseInsensitive))
        host = host.mid(7);
    if (host.endsWith(u'/'))
        host.chop(1);
    // For example, "api/send" becomes "/api/send", and an empty path becomes the default path.
    QString path = settings.API_YOLU.trimmed();
    if (path.isEmpty())
        path = SmsSettings::DefaultGatewayPath;
    else if (!path.startsWith(u'/'))
        path.prepend(u'/');
    // The normalised host and path are written back before the checks, so gatewayUrl() and the
    // stored record both use them.
    settings.API_SUNUCU = host;
    settings.API_YOLU = path;

    // Letters, digits, dots and hyphens, starting and ending with a letter or digit, with an
    // optional ":" and one to five digits. "sms.saglayici.com.tr:8080" matches, while "-sms" or
    // "sms." does not.
    static const QRegularExpression hostPattern(
        QStringLiteral("^[A-Za-z0-9]([A-Za-z0-9.-]*[A-Za-z0-9])?(:[0-9]{1,5})?$"));
    // An empty host is allowed only while sending is switched off, so the account can be saved
    // with SMS disabled.
    if (host.isEmpty() && settings.AKTIFLIK) {
        prompter.warn(QStringLiteral("SMS gönderimi açıkken SMS sunucusu boş olamaz."));
        return false;
    }
    // A non-empty host must match the pattern and also build a valid gateway URL together with the
    // path.
    if (!host.isEmpty() &&
        (!hostPattern.match(host).hasMatch() || !settings.gatewayUrl().isValid())) {
        prompter.warn(QStringLiteral("SMS sunucusu ya da adres yolu geçerli bir adres değildir.\r\n"
                                     "Sunucuyu örneğin sms.saglayici.com.tr biçiminde, yolu "
                                     "\"/\" ile başlayarak yazınız."));
        return false;
    }
    try {
        SmsSettingsRepository(m_ctx.db()).save(settings);
    } catch (const DatabaseError &error) {
        prompter.warn(QStringLiteral("SMS ayarları kaydedilemedi: ") + error.message());
        return false;
    }
    prompter.inform(QStringLiteral("İşleminiz Başarıyla Kaydedilmiştir."));
    return true;
}
