#pragma once

#include "core/Money.h"
#include "db/SqlStatement.h"

#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QList>
#include <QString>

class Database;

// A patient as the printed patient lists show one.
struct ListedPatient
{
    qint64 no = 0;
    QString Adi;
    QString Soyadi;
    QString TCNo;
    QDate DogumTarihi;
    QString Meslek;
    QString Telefon;
    QString Adres;
    Money BEKLEYENODEME;
};

// One row of a patient's ledger (ODEME_CIZELGESI): a charge (ISLEM_ADI set) or a payment.
struct LedgerEntry
{
    QString ISLEM_ADI;
    Money TUTAR;
    QString ODEME_TURU;
    QString ACIKLAMA; // a counter-entry's with its reason
    QDateTime TARIH;
    bool cancelled = false;    // a counter-entry cancels it (or, for a note row, its charge)
    bool cancellation = false; // it is a counter-entry

    // Neither cancelled nor a counter-entry: what the totals count.
    bool standing() const { return !cancelled && !cancellation; }
};

// What the registry's printed lists read for the patients a list shows: the patients, and the
// ledger rows of all of them with one statement (no query per patient).
namespace PatientAccounts {

// listed: PatientRepository::reportQuery() of the list. Throws DatabaseError.
QList<ListedPatient> patients(const Database &db, const SqlStatement &listed);
// Every ledger row of the listed patients, by patient, each patient's in the order written.
QHash<qint64, QList<LedgerEntry>> ledgers(const Database &db, const SqlStatement &listed);

} // namespace PatientAccounts
