/*
 * Keeps a patient's account rows in ODEME_CIZELGESI and the running balance in
 * Hastalar.BEKLEYENODEME. A payment lowers the balance and writes one row. A charge writes a
 * priced charge row plus an unpriced note row pointing back through ISLEM_ID, and raises the
 * balance. cancel adds a counter-entry whose IPTAL_EDILEN_ID names the cancelled row and reverses
 * the balance change. target decides which row a cancellation really concerns; cancellable uses it
 * read-only and cancel repeats it inside the write transaction.
 */
#include "LedgerRepository.h"

#include "core/DateText.h"
#include "db/Database.h"

#include <QSqlRecord>

namespace {

// Charge rows carry the service in ISLEM_ADI. Note rows and counter-entries have none either, so
// they match here too. Note rows add nothing to a TUTAR sum, since they carry no amount.
const QString PaymentRow = QStringLiteral("(o.ISLEM_ADI IS NULL OR o.ISLEM_ADI = '')");
// Neither a counter-entry nor a row one cancels. "IS NULL" would lead SQLite to read nearly
// every row through the cancellations' index instead of the patient's rows; the coalesce keeps
// it off that index (row ids start at 1).
const QString Standing =
    QStringLiteral("coalesce(o.IPTAL_EDILEN_ID, 0) = 0 AND NOT EXISTS (SELECT 1 FROM "
                   "ODEME_CIZELGESI x WHERE x.IPTAL_EDILEN_ID = o.ID)");

// Amounts are stored as integer units; NULL or no value reads as 0.
Money money(const QVariant &value)
{
    return Money::fromUnits(value.toLongLong());
}

// Column order: shown description, amount, type, date, id of the cancelling counter-entry (NULL if
// none), patient name, id, id this row cancels.
QString listColumns()
{
    return QStringLiteral("SELECT ") + LedgerRepository::shownDescription() +
           QStringLiteral(", o.TUTAR, o.ODEME_TURU, o.TARIH, x.ID, o.HASTA_ADI, o.ID, "
                          "o.IPTAL_EDILEN_ID FROM ") +
           LedgerRepository::rowsWithCancellations();
}

} // namespace

// What a cancellation takes back: a charge row or a payment row.
struct LedgerRepository::Target
{
    // The row actually reversed; for a note row, this is its charge's id.
    qint64 id = 0;
    qint64 patientNo = 0;
    QString patientName;
    // Whether this is empty decides, in cancel, whether the balance goes down or back up.
    QString service; // a charge's; empty for a payment
    Money amount;
    QString type;
    // Read from TARIH; written into the counter-entry's description.
    QDateTime moment;
};

// Joins each row to the counter-entry that cancels it. A note row joins through its ISLEM_ID to
// its charge's counter-entry, so a charge and its note both show as cancelled.
QString LedgerRepository::rowsWithCancellations()
{
    return QStringLiteral("ODEME_CIZELGESI o LEFT JOIN ODEME_CIZELGESI x ON x.IPTAL_EDILEN_ID = "
                          "coalesce(o.ISLEM_ID, o.ID) ");
}

// coalesce keeps a missing description or reason from turning the whole text NULL; description 'X'
// and no reason give 'X - Neden: '.
QString LedgerRepository::shownDescription()
{
    return QStringLiteral("CASE WHEN o.IPTAL_EDILEN_ID IS NULL THEN o.ACIKLAMA ELSE "
                          "coalesce(o.ACIKLAMA, '') || ' - Neden: ' || coalesce(o.IPTAL_NEDENI, "
                          "'') END");
}

Money LedgerRepository::balance(qint64 patientNo) const
{
    // No Hastalar row, or a NULL BEKLEYENODEME, both read as 0.
    return money(
        m_db.scalar(QStringLiteral("SELECT coalesce(BEKLEYENODEME, 0) FROM Hastalar WHERE no = ?"),
                    {patientNo}));
}

LedgerFigures LedgerRepository::figures(qint64 patientNo) const
{
    LedgerFigures figures;
    figures.balance = balance(patientNo);
    // Only standing payment rows count, so a cancelled payment and its counter-entry both drop out
    // of the sum.
    figures.paid =
        money(m_db.scalar(QStringLiteral("SELECT coalesce(sum(o.TUTAR), 0) FROM ODEME_CIZELGESI o "
                                         "WHERE o.HASTA_NO = ? AND %1 AND %2")
                              .arg(PaymentRow, Standing),
                          {patientNo}));
    // The newest standing charge, with equal TARIH values settled by the higher ID.
    const QList<QSqlRecord> last =
        m_db.records(QStringLiteral("SELECT o.ISLEM_ADI, o.TUTAR FROM ODEME_CIZELGESI o WHERE "
                                    "o.HASTA_NO = ? AND o.ISLEM_ADI <> '' AND %1 ORDER BY "
                                    "o.TARIH DESC, o.ID DESC LIMIT 1")
                         .arg(Standing),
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
    // An aggregate with count(*) and no GROUP BY returns exactly one row, which first() relies on.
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
    // The joined list prices less what was charged; a missing service adds nothing to the first
    // sum, so this can go negative.
    figures.discountTotal = money(e.value(5)) - figures.examinationTotal;

    // MusteriNo is compared as text here, so the patient number is bound as a string.
    figures.prescriptions =
        m_db.scalar(QStringLiteral("SELECT count(*) FROM ANA_Receteler WHERE MusteriNo = ?"),
                    {QString::number(patientNo)})
            .toInt();
    return figures;
}

// Every row without ISLEM_ADI for the patient, newest first, with cancelled payments and
// counter-entries included; the x.ID column tells which are cancelled.
SqlStatement LedgerRepository::paymentsQuery(qint64 patientNo) const
{
    return SqlStatement{listColumns() + QStringLiteral("WHERE o.HASTA_NO = ? AND ") + PaymentRow +
                            QStringLiteral(" ORDER BY o.TARIH DESC, o.ID DESC"),
                        {patientNo}};
}

SqlStatement LedgerRepository::allRowsQuery() const
{
    return SqlStatement{listColumns() + QStringLiteral("ORDER BY o.TARIH DESC, o.ID DESC"), {}};
}

bool LedgerRepository::changeBalance(qint64 patientNo, Money change)
{
    // Adds change to the balance, treating NULL as 0. False means no Hastalar row has that no, and
    // the callers then throw or return NoPatient.
    return m_db.exec(QStringLiteral("UPDATE Hastalar SET BEKLEYENODEME = coalesce(BEKLEYENODEME, "
                                    "0) + ? WHERE no = ?"),
                     {change.units(), patientNo})
               .numRowsAffected() > 0;
}

void LedgerRepository::pay(const Payment &payment)
{
    m_db.transaction([&] {
        // The balance moves first, so a missing patient throws before the payment row is inserted.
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
        // The charge row holds the service and total. The second row shares description and time,
        // has no service and no amount, and points to the charge through ISLEM_ID.
        const qint64 chargeRow =
            m_db.insert(QStringLiteral("ODEME_CIZELGESI"),
                        common + Database::Fields{{QStringLiteral("ISLEM_ADI"), charge.service},
                                                  {QStringLiteral("TUTAR"), charge.total.units()}});
        m_db.insert(QStringLiteral("ODEME_CIZELGESI"),
                    common + Database::Fields{{QStringLiteral("ISLEM_ID"), chargeRow}});
        // Here the balance moves after both inserts, so a missing patient throws from inside the
        // transaction after the rows are written.
        if (!changeBalance(charge.patientNo, charge.total))
            throw DatabaseError(QStringLiteral("Hasta kaydı bulunamadı; işlem kaydedilmedi."));
    });
}

// Resolves rowId to the row a cancellation would reverse. found is filled only when no earlier
// check refuses, and is filled even when AlreadyCancelled is returned.
LedgerRepository::CancelOutcome LedgerRepository::target(qint64 rowId, Target &found) const
{
    const auto row = [this](qint64 id) {
        return m_db.records(QStringLiteral("SELECT ID, HASTA_NO, HASTA_ADI, ISLEM_ADI, TUTAR, "
                                           "ODEME_TURU, TARIH, IPTAL_EDILEN_ID, ISLEM_ID FROM "
                                           "ODEME_CIZELGESI WHERE ID = ?"),
                            {id});
    };
    QList<QSqlRecord> chosen = row(rowId);
    if (chosen.isEmpty())
        return CancelOutcome::NoSuchRow;
    // Column 7 is IPTAL_EDILEN_ID; a counter-entry cannot itself be cancelled.
    if (!chosen.first().isNull(7))
        return CancelOutcome::IsCancellation;
    // A row without a service or an amount is a charge's note: it stands for its charge.
    if (chosen.first().value(3).toString().isEmpty() && chosen.first().isNull(4)) {
        // Column 8 is ISLEM_ID; a note row without it has no charge to stand for.
        if (chosen.first().isNull(8))
            return CancelOutcome::NoCharge;
        chosen = row(chosen.first().value(8).toLongLong());
        // The charge a note points to must still exist and carry a service, otherwise NoCharge.
        if (chosen.isEmpty() || chosen.first().value(3).toString().isEmpty())
            return CancelOutcome::NoCharge;
    }
    const QSqlRecord &r = chosen.first();
    found.id = r.value(0).toLongLong();
    found.patientNo = r.value(1).toLongLong();
    found.patientName = r.value(2).toString();
    found.service = r.value(3).toString();
    found.amount = money(r.value(4));
    found.type = r.value(5).toString();
    found.moment = DateText::fromSqlStamp(r.value(6));
    // Checked against found.id, so once a charge is cancelled its note row reports
    // AlreadyCancelled as well.
    if (m_db.scalar(QStringLiteral("SELECT 1 FROM ODEME_CIZELGESI WHERE IPTAL_EDILEN_ID = ?"),
                    {found.id})
            .isValid())
        return CancelOutcome::AlreadyCancelled;
    return CancelOutcome::Cancellable;
}

// Applies the same rules as cancel without writing, and also reports NoPatient when the patient
// row is gone; cancel only learns that through changeBalance.
LedgerRepository::CancelOutcome LedgerRepository::cancellable(qint64 rowId) const
{
    Target found;
    const CancelOutcome outcome = target(rowId, found);
    if (outcome != CancelOutcome::Cancellable)
        return outcome;
    if (!m_db.scalar(QStringLiteral("SELECT 1 FROM Hastalar WHERE no = ?"), {found.patientNo})
             .isValid())
        return CancelOutcome::NoPatient;
    return CancelOutcome::Cancellable;
}

LedgerRepository::CancelOutcome LedgerRepository::cancel(const Cancellation &cancellation)
{
    try {
        return m_db.transaction([&] {
            // Read under the write lock: another workstation may have cancelled it meanwhile.
            Target found;
            const CancelOutcome outcome = target(cancellation.rowId, found);
            if (outcome != CancelOutcome::Cancellable)
                return outcome;
            // Cancelling a charge lowers the balance by its amount; cancelling a payment raises it
            // back by the same amount.
            const bool charge = !found.service.isEmpty();
            if (!changeBalance(found.patientNo, charge ? -found.amount : found.amount))
                return CancelOutcome::NoPatient;
            // Reads "İŞLEM İPTALİ: service" or "ÖDEME İPTALİ: type", then the amount and the
            // cancelled row's own time in brackets, not the cancellation's.
            const QString what =
                (charge ? QStringLiteral("İŞLEM İPTALİ: ") + found.service
                        : QStringLiteral("ÖDEME İPTALİ: ") + found.type.trimmed()) +
                u' ' + found.amount.toDisplay() + QStringLiteral(" (") +
                found.moment.toString(QStringLiteral("dd.MM.yyyy HH:mm")) + u')';
            // The counter-entry repeats the original positive amount; IPTAL_EDILEN_ID and
            // CancellationType mark it, and Standing leaves both rows out of the figures.
            m_db.insert(QStringLiteral("ODEME_CIZELGESI"),
                        {{QStringLiteral("HASTA_NO"), found.patientNo},
                         {QStringLiteral("HASTA_ADI"), found.patientName},
                         {QStringLiteral("TUTAR"), found.amount.units()},
                         {QStringLiteral("ODEME_TURU"), CancellationType},
                         // A long service name is cut: the row names what it cancels anyway.
                         {QStringLiteral("ACIKLAMA"), what.left(255)},
                         {QStringLiteral("TARIH"), DateText::toSqlStamp(cancellation.moment)},
                         {QStringLiteral("IPTAL_EDILEN_ID"), found.id},
                         {QStringLiteral("IPTAL_NEDENI"), cancellation.reason}});
            return CancelOutcome::Cancellable;
        });
    } catch (const DatabaseError &) {
        // The index refused a second counter-entry written past the check.
        if (cancellable(cancellation.rowId) == CancelOutcome::AlreadyCancelled)
            return CancelOutcome::AlreadyCancelled;
        // Any other database failure, or a recheck that does not find the row cancelled, is passed
        // on unchanged.
        throw;
    }
}
