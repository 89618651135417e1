#pragma once

#include "core/Money.h"

// The clinic's activity over a period, as the general summary counts it.
struct GeneralSummaryFigures
{
    // Randevu: every admission, and by Kabul code 1 done, 0 waiting, 3 cancelled, 2 absent.
    qint64 admissions = 0;
    qint64 finishedAdmissions = 0;
    qint64 waitingAdmissions = 0;
    qint64 cancelledAdmissions = 0;
    qint64 absentAdmissions = 0;
    // MUAYENE_TAKIP
    qint64 examinations = 0;
    qint64 controlExaminations = 0;  // KONTROL 1
    qint64 billedExaminations = 0;   // FATURALI 1
    qint64 unbilledExaminations = 0; // FATURALI 0
    Money charged;                   // sum of FATURA_FIYATI
    // The list prices of the examinations' services minus what was charged. An examination
    // whose service no longer exists adds nothing to the list prices.
    Money discount;
    // ANA_Receteler
    qint64 prescriptions = 0;
};
