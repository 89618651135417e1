#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QTime>

// One row of Randevu: a patient's admission into a day's examination queue.
struct Admission
{
    // Visit status words (Sonuc) and codes (Kabul).
    static inline const QString Waiting = QStringLiteral("Bekliyor");
    static inline const QString WaitingControl = QStringLiteral("Kontrol");
    static inline const QString Done = QStringLiteral("Bitti");
    static inline const QString NotCome = QStringLiteral("Gelmedi");
    static inline const QString Cancelled = QStringLiteral("İptal");

    qint64 no = 0;
    qint64 sira = 0;
    QString TCNo;
    QString DosyaNo;
    QString islem;
    QDate Tarih;
    QTime Saat;
    QDateTime Kayit;
    qint64 MusteriNo = 0;
    QString Sonuc;
    QString NOT;
    QString Kabul;
    QString AdiSoyadi;
    QString HastaYasi;
    qint64 FATURALI = 0;
    QString PROTOKOL_NO;
    qint64 KONTROL = 0;
    qint64 Gebelik = 1;
};
