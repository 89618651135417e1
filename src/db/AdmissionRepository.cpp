#include "AdmissionRepository.h"

#include "core/DateText.h"
#include "db/Database.h"

#include <QSqlQuery>

namespace {

// Protocol numbers are digit texts; the widest, then the greatest text, is the highest
// number. The (length, text) indexes answer this without reading the table.
std::optional<qint64> highestIn(const Database &db, const QString &table)
{
    const QVariant value = db.scalar(
        QStringLiteral("SELECT PROTOKOL_NO FROM %1 WHERE length(PROTOKOL_NO) BETWEEN 1 AND 18 "
                       "AND PROTOKOL_NO NOT GLOB '*[^0-9]*' "
                       "ORDER BY length(PROTOKOL_NO) DESC, PROTOKOL_NO DESC LIMIT 1")
            .arg(table));
    if (!value.isValid())
        return std::nullopt;
    return value.toString().toLongLong();
}

} // namespace

bool AdmissionRepository::waitsOn(const QDate &day, const QString &tcNo) const
{
    return m_db
        .scalar(QStringLiteral("SELECT 1 FROM Randevu WHERE Tarih = ? AND TCNo = ? AND Sonuc = ? "
                               "LIMIT 1"),
                {DateText::toSqlDate(day), tcNo, Admission::Waiting})
        .isValid();
}

bool AdmissionRepository::admittedSince(const QDate &day, const QString &tcNo) const
{
    return m_db
        .scalar(QStringLiteral("SELECT 1 FROM Randevu WHERE TCNo = ? AND Tarih >= ? LIMIT 1"),
                {tcNo, DateText::toSqlDate(day)})
        .isValid();
}

bool AdmissionRepository::waitsSince(const QDate &day, const QString &tcNo) const
{
    return m_db
        .scalar(QStringLiteral("SELECT 1 FROM Randevu WHERE TCNo = ? AND Tarih >= ? AND Sonuc = ? "
                               "LIMIT 1"),
                {tcNo, DateText::toSqlDate(day), Admission::Waiting})
        .isValid();
}

int AdmissionRepository::countOn(const QDate &day) const
{
    return m_db
        .scalar(QStringLiteral("SELECT count(*) FROM Randevu WHERE Tarih = ?"),
                {DateText::toSqlDate(day)})
        .toInt();
}

std::optional<qint64> AdmissionRepository::highestProtocolNumber() const
{
    const std::optional<qint64> admissions = highestIn(m_db, QStringLiteral("Randevu"));
    const std::optional<qint64> examinations = highestIn(m_db, QStringLiteral("MUAYENE_TAKIP"));
    if (admissions && examinations)
        return std::max(*admissions, *examinations);
    return admissions ? admissions : examinations;
}

bool AdmissionRepository::anyExamination() const
{
    return m_db.scalar(QStringLiteral("SELECT 1 FROM MUAYENE_TAKIP LIMIT 1")).isValid();
}

qint64 AdmissionRepository::insert(const Admission &admission)
{
    return m_db.insert(QStringLiteral("Randevu"),
                       {{QStringLiteral("sira"), admission.sira},
                        {QStringLiteral("TCNo"), admission.TCNo},
                        {QStringLiteral("DosyaNo"), admission.DosyaNo},
                        {QStringLiteral("islem"), admission.islem},
                        {QStringLiteral("Tarih"), DateText::toSqlDate(admission.Tarih)},
                        {QStringLiteral("Saat"), DateText::toSqlTime(admission.Saat)},
                        {QStringLiteral("Kayit"), DateText::toSqlStamp(admission.Kayit)},
                        {QStringLiteral("MusteriNo"), admission.MusteriNo},
                        {QStringLiteral("Sonuc"), admission.Sonuc},
                        {QStringLiteral("NOT"), admission.NOT},
                        {QStringLiteral("Kabul"), admission.Kabul},
                        {QStringLiteral("AdiSoyadi"), admission.AdiSoyadi},
                        {QStringLiteral("HastaYasi"), admission.HastaYasi},
                        {QStringLiteral("FATURALI"), admission.FATURALI},
                        {QStringLiteral("PROTOKOL_NO"), admission.PROTOKOL_NO},
                        {QStringLiteral("KONTROL"), admission.KONTROL},
                        {QStringLiteral("Gebelik"), admission.Gebelik}});
}
