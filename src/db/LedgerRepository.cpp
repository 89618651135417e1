#include "LedgerRepository.h"

#include "core/DateText.h"
#include "db/Database.h"

#include <QSqlRecord>

namespace {

const QString PaymentRow = QStringLiteral("(ISLEM_ADI IS NULL OR ISLEM_ADI = '')");
const QString ListColumns = QStringLiteral("SELECT ACIKLAMA, TUTAR, ODEME_TURU, TARIH, HASTA_ADI "
                                           "FROM ODEME_CIZELGESI ");

Money money(const QVariant &value)
{
    return Money::fromUnits(value.toLongLong());
}

} // namespace

Money LedgerRepository::balance(qint64 patientNo) const
{
    return money(
        m_db.scalar(QStringLiteral("SELECT coalesce(BEKLEYENODEME, 0) FROM Hastalar WHERE no = ?"),
                    {patientNo}));
}

LedgerFigures LedgerRepository::figures(qint64 patientNo) const
{
    LedgerFigures figures;
    figures.balance = balance(patientNo);
    figures.paid = money(m_db.scalar(QStringLiteral("SELECT coalesce(sum(TUTAR), 0) FROM "
                                                    "ODEME_CIZELGESI WHERE HASTA_NO = ? AND ") +
                                         PaymentRow,
                                     {patientNo}));
    const QList<QSqlRecord> last = m_db.records(
        QStringLiteral("SELECT ISLEM_ADI, TUTAR FROM ODEME_CIZELGESI WHERE HASTA_NO = ? AND "
                       "ISLEM_ADI IS NOT NULL AND ISLEM_ADI <> '' ORDER BY TARIH DESC, ID DESC "
                       "LIMIT 1"),
        {patientNo});
    if (!last.isEmpty()) {
        figures.lastChargeName = last.first().value(0).toString();
        figures.lastChargeAmount = money(last.first().value(1));
    }

    const QList<QSqlRecord> admissions = m_db.records(
        QStringLiteral("SELECT count(*), count(CASE WHEN Kabul = '1' THEN 1 END), "
                       "count(CASE WHEN Kabul = '0' THEN 1 END), "
                       "count(CASE WHEN Kabul = '3' THEN 1 END), "
                       "count(CASE WHEN Kabul = '2' THEN 1 END) FROM Randevu WHERE MusteriNo = ?"),
        {patientNo});
    const QSqlRecord &a = admissions.first();
    figures.admissions = a.value(0).toInt();
    figures.admissionsDone = a.value(1).toInt();
    figures.admissionsWaiting = a.value(2).toInt();
    figures.admissionsCancelled = a.value(3).toInt();
    figures.admissionsNotCome = a.value(4).toInt();

    // An examination whose service no longer exists adds nothing to the list prices.
    const QList<QSqlRecord> examinations = m_db.records(
        QStringLiteral("SELECT count(*), count(CASE WHEN m.KONTROL = 1 THEN 1 END), "
                       "count(CASE WHEN m.FATURALI = 1 THEN 1 END), "
                       "count(CASE WHEN m.FATURALI = 0 THEN 1 END), "
                       "coalesce(sum(m.FATURA_FIYATI), 0), "
                       "coalesce(sum(h.HIZMETIN_FIYATI), 0) FROM MUAYENE_TAKIP m "
                       "LEFT JOIN MUAYENE_ISLEM_TANIMLARI h ON h.HIZMET_NO = m.FATURA_HIZMET_NO "
                       "WHERE m.HASTA_NO = ?"),
        {patientNo});
    const QSqlRecord &e = examinations.first();
    figures.examinations = e.value(0).toInt();
    figures.controlExaminations = e.value(1).toInt();
    figures.billedExaminations = e.value(2).toInt();
    figures.unbilledExaminations = e.value(3).toInt();
    figures.examinationTotal = money(e.value(4));
    figures.discountTotal = money(e.value(5)) - figures.examinationTotal;

    figures.prescriptions =
        m_db.scalar(QStringLiteral("SELECT count(*) FROM ANA_Receteler WHERE MusteriNo = ?"),
                    {QString::number(patientNo)})
            .toInt();
    return figures;
}

SqlStatement LedgerRepository::paymentsQuery(qint64 patientNo) const
{
    return SqlStatement{ListColumns + QStringLiteral("WHERE HASTA_NO = ? AND ") + PaymentRow +
                            QStringLiteral(" ORDER BY TARIH DESC, ID DESC"),
                        {patientNo}};
}

SqlStatement LedgerRepository::allRowsQuery() const
{
    return SqlStatement{ListColumns + QStringLiteral("ORDER BY TARIH DESC, ID DESC"), {}};
}

bool LedgerRepository::changeBalance(qint64 patientNo, Money change)
{
    return m_db.exec(QStringLiteral("UPDATE Hastalar SET BEKLEYENODEME = coalesce(BEKLEYENODEME, "
                                    "0) + ? WHERE no = ?"),
                     {change.units(), patientNo})
               .numRowsAffected() > 0;
}

void LedgerRepository::pay(const Payment &payment)
{
    m_db.transaction([&] {
        if (!changeBalance(payment.patientNo, -payment.amount))
            throw DatabaseError(QStringLiteral("Hasta kaydı bulunamadı; ödeme kaydedilmedi."));
        m_db.insert(QStringLiteral("ODEME_CIZELGESI"),
                    {{QStringLiteral("HASTA_NO"), payment.patientNo},
                     {QStringLiteral("HASTA_ADI"), payment.patientName},
                     {QStringLiteral("TUTAR"), payment.amount.units()},
                     {QStringLiteral("ODEME_TURU"), payment.type},
                     {QStringLiteral("ACIKLAMA"), payment.note},
                     {QStringLiteral("TARIH"), DateText::toSqlStamp(payment.moment)}});
    });
}

void LedgerRepository::charge(const Charge &charge)
{
    m_db.transaction([&] {
        const Database::Fields common{
            {QStringLiteral("HASTA_NO"), charge.patientNo},
            {QStringLiteral("HASTA_ADI"), charge.patientName},
            {QStringLiteral("ACIKLAMA"), charge.description},
            {QStringLiteral("TARIH"), DateText::toSqlStamp(charge.moment)}};
        m_db.insert(QStringLiteral("ODEME_CIZELGESI"),
                    common + Database::Fields{{QStringLiteral("ISLEM_ADI"), charge.service},
                                              {QStringLiteral("TUTAR"), charge.total.units()}});
        m_db.insert(QStringLiteral("ODEME_CIZELGESI"), common);
        if (!changeBalance(charge.patientNo, charge.total))
            throw DatabaseError(QStringLiteral("Hasta kaydı bulunamadı; işlem kaydedilmedi."));
    });
}
