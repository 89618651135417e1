#include "ClinicSettingsRepository.h"

#include "db/Database.h"

QString ClinicSettingsRepository::logoPath(Logo logo) const
{
    const QString sql = logo == Logo::Login
                            ? QStringLiteral("SELECT GIRIS_LOGO FROM Ayarlar WHERE AYAR_NO = 1")
                            : QStringLiteral("SELECT ANASAYFA_LOGO FROM Ayarlar WHERE AYAR_NO = 1");
    return m_db.scalar(sql).toString();
}
