/*
 * Keeps each workstation's draft diagnoses in gecici_ICD_MUAYENE, filtering every draft statement
 * by ISTASYON = m_workstation, and moves them to and from the saved rows in ICD_MUAYENE.
 * copySavedToDrafts fills the drafts from a visit's saved rows. attach and removeDraft edit the
 * drafts one at a time. saveDrafts copies a visit's drafts back once its MUAYENE_TAKIP row exists,
 * and removeSaved deletes saved rows by protocol.
 */
#include "DiagnosisRepository.h"

#include "core/DateText.h"
#include "db/Database.h"

void DiagnosisRepository::clearDrafts()
{
    // Only this workstation's drafts are deleted; other workstations sharing the database keep
    // theirs.
    m_db.exec(QStringLiteral("DELETE FROM gecici_ICD_MUAYENE WHERE ISTASYON = ?"), {m_workstation});
}

void DiagnosisRepository::copySavedToDrafts(qint64 patientNo, const QString &visitProtocol,
                                            const std::optional<QString> &targetProtocol)
{
    m_db.transaction([&] {
        clearDrafts();
        // coalesce keeps each row's PROTOKOL_NO when targetProtocol is empty, because a null
        // QVariant is bound; otherwise every copy gets the target's number. The clear above and
        // this copy commit together.
        m_db.exec(QStringLiteral(
                      "INSERT INTO gecici_ICD_MUAYENE (ICD_kodu, ICD_aciklama, Hasta_No, "
                      "Hasta_AdiSoyadi, Muayene_No, Tarih, Saat, Kayit, PROTOKOL_NO, ISTASYON) "
                      "SELECT ICD_kodu, ICD_aciklama, Hasta_No, Hasta_AdiSoyadi, Muayene_No, "
                      "Tarih, Saat, Kayit, coalesce(?, PROTOKOL_NO), ? FROM ICD_MUAYENE "
                      "WHERE Hasta_No = ? AND PROTOKOL_NO = ? ORDER BY nosu"),
                  {targetProtocol ? QVariant(*targetProtocol) : QVariant(), m_workstation,
                   patientNo, visitProtocol});
    });
}

int DiagnosisRepository::draftCount() const
{
    // Counts this workstation's drafts across every patient and visit, not just one visit's;
    // draftCountOf narrows the count.
    return m_db
        .scalar(QStringLiteral("SELECT count(*) FROM gecici_ICD_MUAYENE WHERE ISTASYON = ?"),
                {m_workstation})
        .toInt();
}

SqlStatement DiagnosisRepository::draftsQuery() const
{
    // Returned without running it, for readRows; nosu, the third column, is the key removeDraft
    // takes.
    return SqlStatement{QStringLiteral("SELECT ICD_kodu, ICD_aciklama, nosu FROM "
                                       "gecici_ICD_MUAYENE WHERE ISTASYON = ? ORDER BY nosu"),
                        {m_workstation}};
}

bool DiagnosisRepository::draftHasCode(const QString &code) const
{
    // scalar gives an invalid QVariant when no row matches, so a code that is not there yields
    // false.
    return m_db
        .scalar(QStringLiteral("SELECT 1 FROM gecici_ICD_MUAYENE WHERE ISTASYON = ? AND "
                               "ICD_kodu = ? LIMIT 1"),
                {m_workstation, code})
        .isValid();
}

qint64 DiagnosisRepository::attach(const DraftDiagnosis &diagnosis)
{
    return m_db.transaction([&] {
        // Muayene_No is the draft count before this insert, taken in the same transaction: with
        // two drafts already, the new one gets 2. Kayit is stored whole and also split into Tarih
        // and Saat.
        return m_db.insert(QStringLiteral("gecici_ICD_MUAYENE"),
                           {{QStringLiteral("ICD_kodu"), diagnosis.ICD_kodu},
                            {QStringLiteral("ICD_aciklama"), diagnosis.ICD_aciklama},
                            {QStringLiteral("Hasta_No"), diagnosis.Hasta_No},
                            {QStringLiteral("Hasta_AdiSoyadi"), diagnosis.Hasta_AdiSoyadi},
                            {QStringLiteral("Muayene_No"), draftCount()},
                            {QStringLiteral("Tarih"), DateText::toSqlDate(diagnosis.Kayit.date())},
                            {QStringLiteral("Saat"), DateText::toSqlTime(diagnosis.Kayit.time())},
                            {QStringLiteral("Kayit"), DateText::toSqlStamp(diagnosis.Kayit)},
                            {QStringLiteral("Yeni"), 1},
                            {QStringLiteral("PROTOKOL_NO"), diagnosis.PROTOKOL_NO},
                            {QStringLiteral("ISTASYON"), m_workstation}});
    });
}

void DiagnosisRepository::removeDraft(qint64 nosu)
{
    // The ISTASYON test means a nosu that belongs to another workstation deletes nothing.
    m_db.exec(QStringLiteral("DELETE FROM gecici_ICD_MUAYENE WHERE nosu = ? AND ISTASYON = ?"),
              {nosu, m_workstation});
}

int DiagnosisRepository::draftCountOf(qint64 patientNo, const QString &protocolNo) const
{
    return m_db
        .scalar(QStringLiteral("SELECT count(*) FROM gecici_ICD_MUAYENE WHERE ISTASYON = ? AND "
                               "Hasta_No = ? AND PROTOKOL_NO = ?"),
                {m_workstation, patientNo, protocolNo})
        .toInt();
}

void DiagnosisRepository::saveDrafts(qint64 patientNo, const QString &protocolNo)
{
    m_db.transaction([&] {
        // With no MUAYENE_TAKIP row for the protocol, this DatabaseError leaves the transaction
        // before any insert and is passed on to the caller.
        if (!m_db.scalar(
                     QStringLiteral("SELECT 1 FROM MUAYENE_TAKIP WHERE PROTOKOL_NO = ? LIMIT 1"),
                     {protocolNo})
                 .isValid())
            throw DatabaseError(QStringLiteral("%1 protokol numaralı muayene kaydı yok; tanılar "
                                               "muayenesiz kaydedilmez.")
                                    .arg(protocolNo));
        // Copies only this patient's and visit's drafts, without ISTASYON. The drafts stay where
        // they are, and saved rows already present are not removed.
        m_db.exec(QStringLiteral("INSERT INTO ICD_MUAYENE (ICD_kodu, ICD_aciklama, Hasta_No, "
                                 "Hasta_AdiSoyadi, Muayene_No, Tarih, Saat, Kayit, PROTOKOL_NO) "
                                 "SELECT ICD_kodu, ICD_aciklama, Hasta_No, Hasta_AdiSoyadi, "
                                 "Muayene_No, Tarih, Saat, Kayit, PROTOKOL_NO "
                                 "FROM gecici_ICD_MUAYENE WHERE ISTASYON = ? AND Hasta_No = ? "
                                 "AND PROTOKOL_NO = ? ORDER BY nosu"),
                  {m_workstation, patientNo, protocolNo});
    });
}

void DiagnosisRepository::removeSaved(const QString &protocolNo)
{
    // Only PROTOKOL_NO is tested, so this deletes the visit's saved diagnoses for every patient
    // and every workstation.
    m_db.exec(QStringLiteral("DELETE FROM ICD_MUAYENE WHERE PROTOKOL_NO = ?"), {protocolNo});
}
