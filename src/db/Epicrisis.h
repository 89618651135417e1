#pragma once

#include <QString>

// One examination's epicrisis (EPIKRIZ): the doctor's summary in eight texts, and the visit it
// belongs to.
struct Epicrisis
{
    QString SIKAYET;
    QString OZGECMIS;
    QString SOYGECMIS;
    QString KULLANDIGIILACLAR;
    QString MUAYENEBULGULARI;
    QString KLINIK_IZLEM;
    QString KARARSONUC;
    QString ONERILER;

    qint64 HASTA_NO = 0;
    QString HASTA_ADISOYADI;
    QString PROTOKOL_NO;
};
