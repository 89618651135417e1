#pragma once

#include "core/Money.h"

#include <QDate>
#include <QString>

// One service the clinic sells (MUAYENE_ISLEM_TANIMLARI).
struct Service
{
    // The control visit: its admissions wait as "Kontrol" and it is billed at 0.
    static constexpr qint64 ControlVisitNo = 2;

    qint64 HIZMET_NO = 0;
    QString HIZMETIN_TANIMI;
    Money HIZMETIN_FIYATI;
    QDate EKLENME_TARIHI;
    QDate DUZENLEME_TARIHI;
    // Worklist colour: "#RRGGBB" as the settings write it (ClinicColours::parseStored also
    // reads colour names and Windows colour values); empty for none.
    QString RENK;

    bool isControlVisit() const { return HIZMET_NO == ControlVisitNo; }
};
