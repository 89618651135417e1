/*
 * Holds one patient's row from Hastalar as plain fields named after its columns; the two numbers
 * start at zero and the dates start invalid.
 */
#pragma once

#include "core/Money.h"

#include <QDate>
#include <QDateTime>
#include <QString>

// One row of Hastalar. Members carry the column names.
struct Patient
{
    // The table's key, which the search index of Hastalar also keys its rows by.
    qint64 no = 0;
    QString Adi;
    QString Soyadi;
    QString BabaAdi;
    QString AnneAdi;
    QDate DogumTarihi;
    qint64 DosyaNo = 0;
    QString Telefon;
    QString Adres;
    QString Telefon2;
    QString Cinsiyet;
    QString EMail; // column "E-Mail"
    QString KanGrubu;
    QString Sigara;
    QString Alkol;
    QString Boy;
    QString Kilo;
    QString Alerji;
    QString HepatitB;
    QString HIV;
    QString Diyabet;
    QString AileviHastaliklar;
    QString GecirmisOlduguHastaliklar;
    QString GecirmisOlduguAmeliyatlar;
    QString KullandigiIlaclar;
    QString NeredenDuydun;
    QString NOT;
    QString Meslek;
    QString Gebelik;
    QDate GebelikTarihi;
    QString MedeniHali;
    QString TCNo;
    QDateTime Kayit;
    QString HASTA_G;
    QString HASTA_P;
    QString HASTA_O;
    QString HASTA_Y;
    QString HASTA_DC;
    QString HASTA_A;
    QString HASTA_EXU;
    QString HASTA_TA;
    QString ES_KANGRUBU;
    QString ES_MESLEK;
    // The outstanding balance, which the ledger raises with each charge and lowers with each
    // payment.
    Money BEKLEYENODEME;

    // Joins the two names with one space, so an empty surname leaves a trailing space.
    QString fullName() const { return Adi + u' ' + Soyadi; }
};
