/*
 * Reads and writes the single settings row of Ayarlar, the one with AYAR_NO 1. Reads are direct
 * SELECTs, and writes go through SettingsRow::write with the table and key column names. Each Logo
 * value maps to one column name.
 */
#include "ClinicSettingsRepository.h"

#include "db/Database.h"
#include "db/SettingsRow.h"

namespace {

QString logoColumn(ClinicSettingsRepository::Logo logo)
{
    // Every enumerator returns; Q_UNREACHABLE marks any other value as impossible.
    switch (logo) {
    case ClinicSettingsRepository::Logo::Login:
        return QStringLiteral("GIRIS_LOGO");
    case ClinicSettingsRepository::Logo::MainMenu:
        return QStringLiteral("ANASAYFA_LOGO");
    case ClinicSettingsRepository::Logo::Output:
        return QStringLiteral("CIKTI_KARE_LOGO");
    }
    Q_UNREACHABLE();
}

void writeRow(Database &db, const Database::Fields &fields)
{
    SettingsRow::write(db, QStringLiteral("Ayarlar"), QStringLiteral("AYAR_NO"), fields);
}

} // namespace

QString ClinicSettingsRepository::logoPath(Logo logo) const
{
    // The column name is spliced into the SQL text, so it comes only from logoColumn's fixed
    // names, never from a caller.
    return m_db
        .scalar(QStringLiteral("SELECT \"%1\" FROM \"Ayarlar\" WHERE AYAR_NO = 1")
                    .arg(logoColumn(logo)))
        .toString();
}

void ClinicSettingsRepository::setLogoPath(Logo logo, const QString &path)
{
    writeRow(m_db, {{logoColumn(logo), path}});
}

ClinicSettingsRepository::Identity ClinicSettingsRepository::identity() const
{
    Identity identity;
    QSqlQuery query =
        m_db.exec(QStringLiteral("SELECT UNVAN, DOKTOR_ADI, MESLEK_ADI, ADRES, TELEFON, WEBSITE "
                                 "FROM \"Ayarlar\" WHERE AYAR_NO = 1"));
    // With no settings row, checkEnd looks at the query and then an Identity with every field
    // empty is returned.
    if (!query.next()) {
        Database::checkEnd(query);
        return identity;
    }
    // Values are read by position, in the order of the SELECT list.
    identity.UNVAN = query.value(0).toString();
    identity.DOKTOR_ADI = query.value(1).toString();
    identity.MESLEK_ADI = query.value(2).toString();
    identity.ADRES = query.value(3).toString();
    identity.TELEFON = query.value(4).toString();
    identity.WEBSITE = query.value(5).toString();
    return identity;
}

void ClinicSettingsRepository::saveIdentity(const Identity &identity)
{
    writeRow(m_db, {{QStringLiteral("UNVAN"), identity.UNVAN},
                    {QStringLiteral("DOKTOR_ADI"), identity.DOKTOR_ADI},
                    {QStringLiteral("MESLEK_ADI"), identity.MESLEK_ADI},
                    {QStringLiteral("ADRES"), identity.ADRES},
                    {QStringLiteral("TELEFON"), identity.TELEFON},
                    {QStringLiteral("WEBSITE"), identity.WEBSITE}});
}
