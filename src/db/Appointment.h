#pragma once

#include <QDate>
#include <QString>

// A booking of one half-hour slot (RANDEVUGERCEK): a name and a mobile number typed at the
// reception, not linked to the patient registry.
struct Appointment
{
    qint64 ID = 0;
    QString HastaAdISOYADI;
    QDate TARIH;
    QString SAAT; // "08:00" ... "21:30"
    QString TELEFON;
    QString SIKAYET;
    QString ACIKLAMA;
};
