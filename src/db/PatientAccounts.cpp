/*
 * Reads what the printed patient lists need in two statements. patients runs the list's report
 * statement and reads its nine columns by position into ListedPatient. ledgers nests the same
 * statement as a subquery, so the ledger rows of every listed patient come back in one pass,
 * grouped by patient number. Both depend on the SqlStatement keeping its column order and its "no"
 * column.
 */
#include "PatientAccounts.h"

#include "core/DateText.h"
#include "db/Database.h"
#include "db/LedgerRepository.h"

namespace PatientAccounts {

QList<ListedPatient> patients(const Database &db, const SqlStatement &listed)
{
    QSqlQuery query = db.exec(listed);
    QList<ListedPatient> result;
    while (query.next()) {
        ListedPatient p;
        p.no = query.value(0).toLongLong();
        p.Adi = query.value(1).toString();
        p.Soyadi = query.value(2).toString();
        p.TCNo = query.value(3).toString();
        p.DogumTarihi = DateText::fromSqlDate(query.value(4));
        p.Meslek = query.value(5).toString();
        p.Telefon = query.value(6).toString();
        p.Adres = query.value(7).toString();
        // BEKLEYENODEME is stored as whole units and read into Money with fromUnits.
        p.BEKLEYENODEME = Money::fromUnits(query.value(8).toLongLong());
        result << p;
    }
    Database::checkEnd(query);
    return result;
}

QHash<qint64, QList<LedgerEntry>> ledgers(const Database &db, const SqlStatement &listed)
{
    // The list's SQL and its params are passed through unchanged, so the ledger covers exactly the
    // patients the list selects. Ordering by HASTA_NO and then ID keeps each patient's rows in the
    // order written.
    QSqlQuery query = db.exec(
        QStringLiteral("SELECT o.HASTA_NO, o.ISLEM_ADI, o.TUTAR, o.ODEME_TURU, %1, o.TARIH, "
                       "x.ID, o.IPTAL_EDILEN_ID FROM %2 WHERE o.HASTA_NO IN (SELECT \"no\" FROM "
                       "(%3) AS liste) ORDER BY o.HASTA_NO, o.ID")
            .arg(LedgerRepository::shownDescription(), LedgerRepository::rowsWithCancellations(),
                 listed.sql),
        listed.params);
    QHash<qint64, QList<LedgerEntry>> result;
    while (query.next()) {
        LedgerEntry entry;
        entry.ISLEM_ADI = query.value(1).toString();
        entry.TUTAR = Money::fromUnits(query.value(2).toLongLong());
        entry.ODEME_TURU = query.value(3).toString();
        entry.ACIKLAMA = query.value(4).toString();
        entry.TARIH = DateText::fromSqlStamp(query.value(5));
        // A non-null x.ID from the joined rows marks this entry as cancelled. A non-null
        // IPTAL_EDILEN_ID marks the row itself as a counter-entry.
        entry.cancelled = !query.value(6).isNull();
        entry.cancellation = !query.value(7).isNull();
        // operator[] creates a patient's list on that patient's first row, so a patient with no
        // ledger rows gets no key at all.
        result[query.value(0).toLongLong()] << entry;
    }
    Database::checkEnd(query);
    return result;
}

} // namespace PatientAccounts
