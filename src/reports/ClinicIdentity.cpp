/*
 * Reads the clinic's settings row into a ClinicIdentity and loads its logo from the stored path.
 */
#include "ClinicIdentity.h"

#include "db/Database.h"

#include <QFileInfo>

ClinicIdentity ClinicIdentity::load(const Database &db)
{
    ClinicIdentity clinic;
    QSqlQuery query = db.exec(QStringLiteral(
        "SELECT \"UNVAN\", \"DOKTOR_ADI\", \"MESLEK_ADI\", \"TELEFON\", \"ADRES\", \"WEBSITE\", "
        "\"CIKTI_KARE_LOGO\" FROM \"Ayarlar\" WHERE \"AYAR_NO\" = 1"));
    // checkEnd runs first, so a failed query throws instead of passing as a missing row; a missing
    // row returns the empty defaults.
    if (!query.next()) {
        Database::checkEnd(query);
        return clinic;
    }
    clinic.UNVAN = query.value(0).toString();
    clinic.DOKTOR_ADI = query.value(1).toString();
    clinic.MESLEK_ADI = query.value(2).toString();
    clinic.TELEFON = query.value(3).toString();
    clinic.ADRES = query.value(4).toString();
    clinic.WEBSITE = query.value(5).toString();
    clinic.CIKTI_KARE_LOGO = query.value(6).toString();
    // A path naming no file leaves logo null; a file that load cannot read also leaves it null.
    if (!clinic.CIKTI_KARE_LOGO.isEmpty() && QFileInfo(clinic.CIKTI_KARE_LOGO).isFile())
        clinic.logo.load(clinic.CIKTI_KARE_LOGO);
    return clinic;
}
