#pragma once

#include "core/FetalBiometry.h"

#include <QDate>
#include <QHash>
#include <QString>
#include <QStringList>

// One examination's detailed obstetric ultrasound (DETAYLI_USG): the report and S.A.T dates
// and the free texts of the measurements, the anatomy, the placenta, the risks, the findings
// and the doctor's notes.
struct DetailedUltrasound
{
    // The free-text columns, in the order the tab and the report show them.
    static const QStringList &textColumns();

    qint64 ID = 0;
    qint64 HASTA_NO = 0;
    QString HASTA_ADI;
    QString PROTOKOL_NO;
    QDate TARIH;
    QDate SAT;
    QHash<QString, QString> texts; // by column; a missing one is empty

    QString text(const QString &column) const { return texts.value(column); }

    // The measurements typed as millimetres.
    FetalBiometry::Measurements measurements() const;
    // The estimated weight typed, in grams; none for a note or a weight refused.
    std::optional<double> typedWeight() const;
    // The pregnancy's age by its S.A.T on the report's date; none without both dates.
    std::optional<double> weeksByDates() const;
    // What the measurements say, the EFW typed placed at the age by dates.
    FetalBiometry::Reading reading() const;
};
