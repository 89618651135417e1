/*
 * Counts the general summary's figures again straight from the tables, for tests to compare
 * against what the program reports. described turns a figure set into twelve number strings in a
 * fixed order. recounted fills a figure set from three aggregate queries over one period and
 * passes it through described, so the two lists compare item by item.
 */
#pragma once

#include "core/DateText.h"
#include "db/Database.h"
#include "db/DatePeriod.h"
#include "db/GeneralSummaryFigures.h"

#include <QStringList>

// The general summary's figures counted again from every admission, examination and
// prescription row of the period, to hold the totals the database keeps against.
namespace SummaryRecount {

inline QStringList described(const GeneralSummaryFigures &f)
{
    QStringList values;
    // The money figures go in by their units, so every entry is a whole number and the lists
    // compare as exact text.
    for (qint64 value :
         {f.admissions, f.finishedAdmissions, f.waitingAdmissions, f.cancelledAdmissions,
          f.absentAdmissions, f.examinations, f.controlExaminations, f.billedExaminations,
          f.unbilledExaminations, f.charged.units(), f.discount.units(), f.prescriptions})
        values << QString::number(value);
    return values;
}

// The same figures, each from one aggregate over the rows, described as above.
inline QStringList recounted(const Database &db, const DatePeriod &period)
{
    // Builds the WHERE clause for one date column. Each bound that is set adds an inclusive
    // comparison against the date as SQL date text. With only from set it gives " WHERE col >=
    // 'date'", and with neither bound it gives an empty string, so the whole table is counted.
    const auto in = [&](const QString &column) {
        QStringList conditions;
        if (period.from)
            conditions << column + QStringLiteral(" >= '") +
                              DateText::toSqlDate(*period.from).toString() + u'\'';
        if (period.to)
            conditions << column + QStringLiteral(" <= '") +
                              DateText::toSqlDate(*period.to).toString() + u'\'';
        return conditions.isEmpty()
                   ? QString()
                   : QStringLiteral(" WHERE ") + conditions.join(QStringLiteral(" AND "));
    };
    GeneralSummaryFigures f;
    // Admissions are counted by their Kabul code: '1' finished, '0' waiting, '3' cancelled, '2'
    // absent. These are the codes the admission helper writes for Bitti, Bekliyor or Kontrol,
    // İptal and Gelmedi. COALESCE makes each sum 0 when no row matches the period.
    QSqlQuery a = db.exec(
        QStringLiteral("SELECT COUNT(*), COALESCE(SUM(CASE WHEN \"Kabul\" = '1' THEN 1 ELSE 0 "
                       "END), 0), COALESCE(SUM(CASE WHEN \"Kabul\" = '0' THEN 1 ELSE 0 END), 0), "
                       "COALESCE(SUM(CASE WHEN \"Kabul\" = '3' THEN 1 ELSE 0 END), 0), "
                       "COALESCE(SUM(CASE WHEN \"Kabul\" = '2' THEN 1 ELSE 0 END), 0) FROM "
                       "\"Randevu\"") +
        in(QStringLiteral("\"Tarih\"")));
    // An aggregate without GROUP BY always returns exactly one row, so next() is not checked.
    a.next();
    f.admissions = a.value(0).toLongLong();
    f.finishedAdmissions = a.value(1).toLongLong();
    f.waitingAdmissions = a.value(2).toLongLong();
    f.cancelledAdmissions = a.value(3).toLongLong();
    f.absentAdmissions = a.value(4).toLongLong();
    // The LEFT JOIN keeps examinations whose billing service number matches no service definition.
    // Their service price is null and adds nothing to that sum.
    QSqlQuery e =
        db.exec(QStringLiteral(
                    "SELECT COUNT(*), COALESCE(SUM(CASE WHEN m.\"KONTROL\" = 1 THEN 1 ELSE 0 "
                    "END), 0), COALESCE(SUM(CASE WHEN m.\"FATURALI\" = 1 THEN 1 ELSE 0 END), "
                    "0), COALESCE(SUM(CASE WHEN m.\"FATURALI\" = 0 THEN 1 ELSE 0 END), 0), "
                    "COALESCE(SUM(m.\"FATURA_FIYATI\"), 0), COALESCE(SUM(s.\"HIZMETIN_FIYATI\"), "
                    "0) FROM \"MUAYENE_TAKIP\" m LEFT JOIN \"MUAYENE_ISLEM_TANIMLARI\" s ON "
                    "s.\"HIZMET_NO\" = m.\"FATURA_HIZMET_NO\"") +
                in(QStringLiteral("m.\"TARIH\"")));
    e.next();
    f.examinations = e.value(0).toLongLong();
    f.controlExaminations = e.value(1).toLongLong();
    f.billedExaminations = e.value(2).toLongLong();
    f.unbilledExaminations = e.value(3).toLongLong();
    f.charged = Money::fromUnits(e.value(4).toLongLong());
    // The discount is list price minus what was charged. For example, service prices summing to
    // 150000 units against 120000 charged give a discount of 30000 units.
    f.discount = Money::fromUnits(e.value(5).toLongLong()) - f.charged;
    f.prescriptions = db.scalar(QStringLiteral("SELECT COUNT(*) FROM \"ANA_Receteler\"") +
                                in(QStringLiteral("\"Tarih\"")))
                          .toLongLong();
    return described(f);
}

} // namespace SummaryRecount
