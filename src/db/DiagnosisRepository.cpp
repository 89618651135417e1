#include "DiagnosisRepository.h"

#include "db/Database.h"

void DiagnosisRepository::clearDrafts()
{
    m_db.exec(QStringLiteral("DELETE FROM gecici_ICD_MUAYENE WHERE ISTASYON = ?"), {m_workstation});
}

void DiagnosisRepository::copySavedToDrafts(qint64 patientNo, const QString &visitProtocol,
                                            const std::optional<QString> &targetProtocol)
{
    m_db.transaction([&] {
        clearDrafts();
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
    return m_db
        .scalar(QStringLiteral("SELECT count(*) FROM gecici_ICD_MUAYENE WHERE ISTASYON = ?"),
                {m_workstation})
        .toInt();
}

QSqlQuery DiagnosisRepository::draftsQuery() const
{
    return m_db.modelQuery(QStringLiteral("SELECT ICD_kodu, ICD_aciklama, nosu FROM "
                                          "gecici_ICD_MUAYENE WHERE ISTASYON = ? ORDER BY nosu"),
                           {m_workstation});
}
