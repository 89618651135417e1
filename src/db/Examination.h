/*
 * One MUAYENE_TAKIP row as plain members named after its columns. Most are free text. TARIH and
 * SAAT are converted through DateText, FATURA_FIYATI is kept as Money units, and the integer flags
 * and numbers are copied as they are.
 */
#pragma once

#include "core/Money.h"

#include <QDate>
#include <QString>
#include <QTime>

// One examination record (MUAYENE_TAKIP). Members carry the column names.
struct Examination
{
    qint64 MUAYENE_NO = 0;
    qint64 HASTA_NO = 0;
    QString HASTA_ADI;
    QString HASTA_SOYADI;
    QString HASTA_TC;
    QDate TARIH;
    QTime SAAT;
    QString MUAYENE_NOT;
    QString SIKAYET_HIKAYESI;
    QString HASTA_G;
    QString HASTA_P;
    QString HASTA_O;
    QString HASTA_Y;
    QString HASTA_DC;
    QString HASTA_A;
    QString HASTA_EXU;
    QString HASTA_TA;
    QString HASTA_KILO;
    QString HASTA_TERMIN;
    QString HASTA_MEDENIDURUM;
    QString HASTA_KADINKANGRUBU;
    QString HASTA_ERKEKKANGRUBU;
    QString HASTA_SAT;
    QString HASTA_ADETDUZENI;
    QString HASTA_KORUNMAYONTEMI;
    QString HASTA_AILEVIHASTALIKLAR;
    QString HASTA_GECIRDIGIHASTALIKLAR;
    QString HASTA_OPERASYONLAR;
    QString HASTA_KULLANDIGIILACLAR;
    QString HASTA_FIZIKMUAYENE;
    QString HASTA_EGO;
    QString HASTA_VAJEN;
    QString HASTA_SERVIKS;
    QString HASTA_UTERUS;
    QString HASTA_ADNEKSLER;
    QString HASTA_USG;
    QString HASTA_DIGER;
    QString HASTA_NST;
    QString HASTA_TEDAVI;
    QString HASTA_ENSONDOGUMSEKLI;
    QString HASTA_ANNEDERISKFAKTORU;
    qint64 FATURALI = 0;
    QString FATURA_TIPI;
    // Stored as Money units: read with Money::fromUnits, written with units(). An unbilled row
    // reads as 0 units.
    Money FATURA_FIYATI;
    // Nonzero makes insert() write FATURA_TIPI, FATURA_FIYATI and this number. With 0, all three
    // are written as NULL.
    qint64 FATURA_HIZMET_NO = 0; // 0: none
    QString PROTOKOL_NO;
    // changeService() writes 1 for a control-visit service and 0 otherwise.
    qint64 KONTROL = 0;
    QString GEBELIK_RUTINLERI;
    QString OGTT;
    QString IKILI_TARAMA;
    QString UCLUDORTLU_TARAMA;
    QString JMUAYENE;
    QString JUSG;
    QString JDIGER;
    QString JSONUC;
    // The default of 1 applies only to a new record. A row whose column is NULL reads back as 0.
    qint64 Gebelik = 1;
};
