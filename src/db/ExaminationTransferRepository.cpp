/*
 * Moves every record of one visit onto a waiting admission, all inside one database transaction.
 * transfer first reloads the target admission and its patient. When the admission no longer waits,
 * already is the visit's own, or has no patient, it returns an Outcome and writes nothing.
 * Otherwise it rewrites the protocol number, and the patient columns each visit table declares, in
 * every table except the admission one. It then deletes the visit's own admission rows and closes
 * the target; valueOf turns the patient into the value each column expects.
 */
#include "ExaminationTransferRepository.h"

#include "db/Admission.h"
#include "db/AdmissionRepository.h"
#include "db/Database.h"
#include "db/PatientRepository.h"
#include "db/VisitTables.h"

namespace {

using Value = VisitTable::Value;

// Maps a column's Value tag to the matching patient field; FileNoText stores an empty string for a
// DosyaNo of 0, so DosyaNo 0 gives '' while 1234 gives '1234'.
QVariant valueOf(Value value, const Patient &patient)
{
    switch (value) {
    case Value::PatientNo:
        return patient.no;
    case Value::PatientNoText:
        return QString::number(patient.no);
    case Value::Adi:
        return patient.Adi;
    case Value::Soyadi:
        return patient.Soyadi;
    case Value::FullName:
        return patient.fullName();
    case Value::TcNo:
        return patient.TCNo;
    case Value::FileNoText:
        return patient.DosyaNo ? QString::number(patient.DosyaNo) : QString();
    }
    Q_UNREACHABLE();
}

} // namespace

ExaminationTransferRepository::Outcome
ExaminationTransferRepository::transfer(const QString &protocolNo, qint64 admissionNo)
{
    // The write lock is taken first, so the target cannot be called elsewhere after the check.
    return m_db.transaction([&] {
        const std::optional<Admission> target = AdmissionRepository(m_db).findByNo(admissionNo);
        // Only Kabul '0' counts as waiting; a missing admission and a called, cancelled or absent
        // one all give NotWaiting.
        if (!target || target->Kabul != QLatin1String("0"))
            return Outcome::NotWaiting;
        // Accepting the visit's own admission would have the delete below remove the very row that
        // is then closed.
        if (target->PROTOKOL_NO == protocolNo)
            return Outcome::SameVisit;
        // The patient comes from the registry by the target's MusteriNo, so the copied names are
        // the registry's.
        const std::optional<Patient> patient = PatientRepository(m_db).findByNo(target->MusteriNo);
        if (!patient)
            return Outcome::NoPatient;

        for (const VisitTable &table : visitTables()) {
            // The visit's own admission goes; the target's takes its place below.
            if (table.kind == VisitTable::Kind::Admission)
                continue;
            // Every table gets the target's protocol number first, then whatever patient columns
            // that table lists.
            Database::Fields fields{{QStringLiteral("PROTOKOL_NO"), target->PROTOKOL_NO}};
            for (const VisitTable::PatientColumn &column : table.patientColumns)
                fields.append({QString::fromLatin1(column.name), valueOf(column.value, *patient)});
            // Rows are matched by the old protocol number; a table holding nothing for the visit
            // is left unchanged.
            m_db.update(QString::fromLatin1(table.name), fields, QStringLiteral("PROTOKOL_NO = ?"),
                        {protocolNo});
        }

        Database::Fields closing{{QStringLiteral("Sonuc"), Admission::Done},
                                 {QStringLiteral("Kabul"), QStringLiteral("1")}};
        // FATURALI of the visit's first admission row (lowest no) is read here, before the delete
        // below removes that row.
        const QVariant unbilledMarker = m_db.scalar(
            QStringLiteral(
                "SELECT FATURALI FROM Randevu WHERE PROTOKOL_NO = ? ORDER BY no LIMIT 1"),
            {protocolNo});
        // When scalar yields no value, the target keeps its own FATURALI.
        if (unbilledMarker.isValid())
            closing.append({QStringLiteral("FATURALI"), unbilledMarker});
        // Every admission row with the old protocol number goes here, which is why the loop
        // skipped the admission table.
        m_db.exec(QStringLiteral("DELETE FROM Randevu WHERE PROTOKOL_NO = ?"), {protocolNo});
        m_db.update(QStringLiteral("Randevu"), closing, QStringLiteral("no = ?"), {admissionNo});
        return Outcome::Moved;
    });
}
