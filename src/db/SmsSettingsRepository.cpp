/*
 * Loads and saves the single SMS gateway row, numbered 1, of SMS_AYARI. load() copies the columns
 * by position into SmsSettings and returns the defaults when the row is missing, so sending stays
 * off. save() goes through SettingsRow::write, which creates row 1 if it is absent.
 */
#include "SmsSettingsRepository.h"

#include "db/Database.h"
#include "db/SettingsRow.h"

SmsSettings SmsSettingsRepository::load() const
{
    SmsSettings settings;
    QSqlQuery query = m_db.exec(QStringLiteral(
        "SELECT API_KUL_NO, API_KUL_ADI, API_SIFRE, ORGINATOR, SMS_RANDEVU_KAYIT, "
        "SMS_RANDEVU_YAKLASTI, AKTIFLIK, API_SUNUCU, API_YOLU FROM SMS_AYARI WHERE \"NO\" = 1"));
    if (!query.next()) {
        Database::checkEnd(query);
        return settings;
    }
    settings.API_KUL_NO = query.value(0).toString();
    settings.API_KUL_ADI = query.value(1).toString();
    settings.API_SIFRE = query.value(2).toString();
    settings.ORGINATOR = query.value(3).toString();
    settings.SMS_RANDEVU_KAYIT = query.value(4).toString();
    settings.SMS_RANDEVU_YAKLASTI = query.value(5).toString();
    // Only a stored 1 turns sending on; 0, null or any other number leaves it off.
    settings.AKTIFLIK = query.value(6).toInt() == 1;
    settings.API_SUNUCU = query.value(7).toString();
    settings.API_YOLU = query.value(8).toString();
    return settings;
}

void SmsSettingsRepository::save(const SmsSettings &settings)
{
    // AKTIFLIK is stored as 1 or 0, the values load() reads back.
    SettingsRow::write(m_db, QStringLiteral("SMS_AYARI"), QStringLiteral("NO"),
                       {{QStringLiteral("API_KUL_NO"), settings.API_KUL_NO},
                        {QStringLiteral("API_KUL_ADI"), settings.API_KUL_ADI},
                        {QStringLiteral("API_SIFRE"), settings.API_SIFRE},
                        {QStringLiteral("ORGINATOR"), settings.ORGINATOR},
                        {QStringLiteral("SMS_RANDEVU_KAYIT"), settings.SMS_RANDEVU_KAYIT},
                        {QStringLiteral("SMS_RANDEVU_YAKLASTI"), settings.SMS_RANDEVU_YAKLASTI},
                        {QStringLiteral("AKTIFLIK"), settings.AKTIFLIK ? 1 : 0},
                        {QStringLiteral("API_SUNUCU"), settings.API_SUNUCU},
                        {QStringLiteral("API_YOLU"), settings.API_YOLU}});
}
