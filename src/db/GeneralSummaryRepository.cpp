#include "GeneralSummaryRepository.h"

#include "core/DateText.h"
#include "db/Database.h"

namespace {

// " WHERE" and the period's bounds on the date column, or nothing for all time.
QString periodCondition(const QString &column, const DatePeriod &period, QVariantList &params)
{
    QStringList conditions;
    if (period.from) {
        conditions << column + QStringLiteral(" >= ?");
        params << DateText::toSqlDate(*period.from);
    }
    if (period.to) {
        conditions << column + QStringLiteral(" <= ?");
        params << DateText::toSqlDate(*period.to);
    }
    return conditions.isEmpty()
               ? QString()
               : QStringLiteral(" WHERE ") + conditions.join(QStringLiteral(" AND "));
}

} // namespace

GeneralSummaryFigures GeneralSummaryRepository::figures(const DatePeriod &period) const
{
    GeneralSummaryFigures figures;

    QVariantList params;
    QSqlQuery query =
        m_db.exec(QStringLiteral("SELECT COUNT(*),"
                                 " COALESCE(SUM(CASE WHEN \"Kabul\" = '1' THEN 1 ELSE 0 END), 0),"
                                 " COALESCE(SUM(CASE WHEN \"Kabul\" = '0' THEN 1 ELSE 0 END), 0),"
                                 " COALESCE(SUM(CASE WHEN \"Kabul\" = '3' THEN 1 ELSE 0 END), 0),"
                                 " COALESCE(SUM(CASE WHEN \"Kabul\" = '2' THEN 1 ELSE 0 END), 0)"
                                 " FROM \"Randevu\"") +
                      periodCondition(QStringLiteral("\"Tarih\""), period, params),
                  params);
    if (!query.next())
        Database::checkEnd(query);
    figures.admissions = query.value(0).toLongLong();
    figures.finishedAdmissions = query.value(1).toLongLong();
    figures.waitingAdmissions = query.value(2).toLongLong();
    figures.cancelledAdmissions = query.value(3).toLongLong();
    figures.absentAdmissions = query.value(4).toLongLong();

    // HIZMET_NO is the services' key, so the join adds at most one list price per examination.
    params.clear();
    query = m_db.exec(
        QStringLiteral("SELECT COUNT(*),"
                       " COALESCE(SUM(CASE WHEN m.\"KONTROL\" = 1 THEN 1 ELSE 0 END), 0),"
                       " COALESCE(SUM(CASE WHEN m.\"FATURALI\" = 1 THEN 1 ELSE 0 END), 0),"
                       " COALESCE(SUM(CASE WHEN m.\"FATURALI\" = 0 THEN 1 ELSE 0 END), 0),"
                       " COALESCE(SUM(m.\"FATURA_FIYATI\"), 0),"
                       " COALESCE(SUM(s.\"HIZMETIN_FIYATI\"), 0)"
                       " FROM \"MUAYENE_TAKIP\" m LEFT JOIN \"MUAYENE_ISLEM_TANIMLARI\" s"
                       " ON s.\"HIZMET_NO\" = m.\"FATURA_HIZMET_NO\"") +
            periodCondition(QStringLiteral("m.\"TARIH\""), period, params),
        params);
    if (!query.next())
        Database::checkEnd(query);
    figures.examinations = query.value(0).toLongLong();
    figures.controlExaminations = query.value(1).toLongLong();
    figures.billedExaminations = query.value(2).toLongLong();
    figures.unbilledExaminations = query.value(3).toLongLong();
    figures.charged = Money::fromUnits(query.value(4).toLongLong());
    figures.discount = Money::fromUnits(query.value(5).toLongLong()) - figures.charged;

    params.clear();
    figures.prescriptions =
        m_db.scalar(QStringLiteral("SELECT COUNT(*) FROM \"ANA_Receteler\"") +
                        periodCondition(QStringLiteral("\"Tarih\""), period, params),
                    params)
            .toLongLong();
    return figures;
}
