#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

// One drug line of the prescription being composed (GeciciRecete).
struct DraftLine
{
    qint64 no = 0;
    QString ilacAdi; // ilacAdı
    QString Adet;
    QString KullanimSekli;
    QString barkod; // the line's running number as text
};

// A warning the doctor was asked about while adding a drug, and the answer: prescribed anyway
// or left out (RECETE_UYARILARI).
struct PrescriptionWarning
{
    QString drugName;
    QString text;
    bool prescribed = false;
};

// What a prescription is written for and with: the context the prescription screen holds,
// the two memos, and (for a prescription opened for change) its code and first date.
struct Prescription
{
    qint64 patientNo = 0;
    QString patientName;
    QString tcNo;
    QString fileNo;
    QString protocolNo;
    // The examination number taken when the screen opened.
    qint64 examinationNo = 0;
    // The examination's diagnoses, one "code description" line each.
    QStringList diagnosisLines;
    QString note;
    QString diagnosisText;
    // The patient's allergy note, and the pregnancy's age by the S.A.T ("14 Haftalık 2 Günlük ")
    // when the dating says she is pregnant, else empty: what the drugs are checked against.
    QString allergies;
    QString pregnancyWeeks;
    // The warnings answered since the screen opened; stored with the prescription.
    QList<PrescriptionWarning> warnings;

    // Set for a prescription opened for change.
    QString code;
    QDate date;

    bool isStored() const { return !code.isEmpty(); }
};

// One stored drug line of a prescription (Receteler), as the reprints show it.
struct PrescriptionLine
{
    QString Musteri_AdiSoyadi;
    QDate ReceteTarihi;
    QString PROTOKOL_NO;
    QString ILAC_ADI;
    QString ILAC_ADET;
    QString ILAC_KULLANIM;
    QStringList diagnoses; // HASTA_TANI1 ... HASTA_TANI6
};

// The header of a stored prescription (ANA_Receteler).
struct PrescriptionHeader
{
    qint64 MusteriNo = 0;
    QString ReceteKodu;
    QDate ReceteTarihi;
    QString note;
    QString Musteri_AdiSoyadi;
    QString PROTOKOL_NO;
    QString TANI;
};
