#pragma once

#include <QImage>
#include <QString>

class Database;

// The clinic as its printed documents name it: the settings row AYAR_NO 1 of Ayarlar and its
// square logo.
struct ClinicIdentity
{
    QString UNVAN;
    QString DOKTOR_ADI;
    QString MESLEK_ADI;
    QString TELEFON;
    QString ADRES;
    QString WEBSITE;
    QString CIKTI_KARE_LOGO;
    // The logo read from CIKTI_KARE_LOGO; null when the path is empty, names no file or no
    // picture. Reports then print no picture, and say nothing about it.
    QImage logo;

    // A missing settings row gives empty fields. Throws DatabaseError.
    static ClinicIdentity load(const Database &db);

    // "UNVAN DOKTOR_ADI", the first header line of lists and summaries.
    QString headline() const { return UNVAN + u' ' + DOKTOR_ADI; }
};
