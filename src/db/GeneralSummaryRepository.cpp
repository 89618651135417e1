/*
 * Fills GeneralSummaryFigures from the per-day totals in GUNLUK_OZET and GUNLUK_OZET_HIZMET, not
 * from the underlying records. figures runs one aggregate query for the counts and the charged
 * amount. A second query prices each day's examinations per service at that service's current
 * price, and the discount is that total less what was charged. periodCondition builds the same
 * date bounds for both queries and appends their parameters to the caller's list.
 */
#include "GeneralSummaryRepository.h"

#include "core/DateText.h"
#include "db/Database.h"

namespace {

// " WHERE" and the period's bounds on the totals' day, or nothing for all time. Rows without a
// date belong to no period but all time.
QString periodCondition(const QString &column, const DatePeriod &period, QVariantList &params)
{
    // Parameters are appended, not replaced, so a list reused for another query must be cleared
    // first, as figures does.
    QStringList conditions;
    if (period.from) {
        conditions << column + QStringLiteral(" >= ?");
        params << DateText::toSqlDate(*period.from);
    }
    if (period.to) {
        conditions << column + QStringLiteral(" <= ?");
        params << DateText::toSqlDate(*period.to);
    }
    if (conditions.isEmpty())
        return {};
    // The non-empty check is added only with a bound. With only a to bound, an empty TARIH would
    // otherwise pass "<= ?", since the empty string sorts before any date.
    conditions << column + QStringLiteral(" <> ''");
    return QStringLiteral(" WHERE ") + conditions.join(QStringLiteral(" AND "));
}

} // namespace

GeneralSummaryFigures GeneralSummaryRepository::figures(const DatePeriod &period) const
{
    GeneralSummaryFigures figures;

    QVariantList params;
    // Every SUM is wrapped in COALESCE, so a period without rows yields zeros instead of NULLs.
    QSqlQuery query = m_db.exec(
        QStringLiteral("SELECT COALESCE(SUM(\"KABUL\"), 0), COALESCE(SUM(\"KABUL_BITEN\"), 0),"
                       " COALESCE(SUM(\"KABUL_BEKLEYEN\"), 0), COALESCE(SUM(\"KABUL_IPTAL\"), 0),"
                       " COALESCE(SUM(\"KABUL_GELMEYEN\"), 0), COALESCE(SUM(\"MUAYENE\"), 0),"
                       " COALESCE(SUM(\"MUAYENE_KONTROL\"), 0),"
                       " COALESCE(SUM(\"MUAYENE_FATURALI\"), 0),"
                       " COALESCE(SUM(\"MUAYENE_FATURASIZ\"), 0),"
                       " COALESCE(SUM(\"FATURA_TUTARI\"), 0), COALESCE(SUM(\"RECETE\"), 0)"
                       " FROM \"GUNLUK_OZET\"") +
            periodCondition(QStringLiteral("\"TARIH\""), period, params),
        params);
    if (!query.next())
        Database::checkEnd(query);
    figures.admissions = query.value(0).toLongLong();
    figures.finishedAdmissions = query.value(1).toLongLong();
    figures.waitingAdmissions = query.value(2).toLongLong();
    figures.cancelledAdmissions = query.value(3).toLongLong();
    figures.absentAdmissions = query.value(4).toLongLong();
    figures.examinations = query.value(5).toLongLong();
    figures.controlExaminations = query.value(6).toLongLong();
    figures.billedExaminations = query.value(7).toLongLong();
    figures.unbilledExaminations = query.value(8).toLongLong();
    // FATURA_TUTARI holds integer Money units, as the other amounts here do.
    figures.charged = Money::fromUnits(query.value(9).toLongLong());
    figures.prescriptions = query.value(10).toLongLong();

    // The examinations billed under each service at its price as it stands; a service that no
    // longer exists adds nothing.
    params.clear();
    // The inner join drops rows whose service is gone. Their examinations still count in charged
    // but add no list price; 3 examinations of a service now priced 100 units add 300.
    const qint64 listPrices =
        m_db.scalar(QStringLiteral("SELECT COALESCE(SUM(d.\"MUAYENE\" * s.\"HIZMETIN_FIYATI\"), 0)"
                                   " FROM \"GUNLUK_OZET_HIZMET\" d JOIN"
                                   " \"MUAYENE_ISLEM_TANIMLARI\" s"
                                   " ON s.\"HIZMET_NO\" = d.\"HIZMET_NO\"") +
                        periodCondition(QStringLiteral("d.\"TARIH\""), period, params),
                    params)
            .toLongLong();
    // This can be negative when more was charged than the current list prices add up to.
    figures.discount = Money::fromUnits(listPrices) - figures.charged;
    return figures;
}
