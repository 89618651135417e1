/*
 * Reads and writes the EPIKRIZ row of a visit. save() looks up the row's number and then either
 * updates that row or inserts one, all inside one Database::transaction, so the lookup and the
 * write act as a unit. A new row takes its MUAYENE_NO from
 * ExaminationRepository::lastListedNoPlusOne.
 */
#include "EpicrisisRepository.h"

#include "core/DateText.h"
#include "db/Database.h"
#include "db/ExaminationRepository.h"

#include <QSqlRecord>

namespace {

// Only the eight texts. save() appends the change stamp, and for a new row also the identity
// columns.
Database::Fields texts(const Epicrisis &e)
{
    return {{QStringLiteral("SIKAYET"), e.SIKAYET},
            {QStringLiteral("OZGECMIS"), e.OZGECMIS},
            {QStringLiteral("SOYGECMIS"), e.SOYGECMIS},
            {QStringLiteral("KULLANDIGIILACLAR"), e.KULLANDIGIILACLAR},
            {QStringLiteral("MUAYENEBULGULARI"), e.MUAYENEBULGULARI},
            {QStringLiteral("KLINIK_IZLEM"), e.KLINIK_IZLEM},
            {QStringLiteral("KARARSONUC"), e.KARARSONUC},
            {QStringLiteral("ONERILER"), e.ONERILER}};
}

} // namespace

// When a visit has several rows, the one with the lowest EPIKRIZ_NO is returned. The columns are
// read by position, in the order of the SELECT list.
std::optional<Epicrisis> EpicrisisRepository::find(qint64 patientNo,
                                                   const QString &protocolNo) const
{
    const QList<QSqlRecord> rows = m_db.records(
        QStringLiteral("SELECT SIKAYET, OZGECMIS, SOYGECMIS, KULLANDIGIILACLAR, MUAYENEBULGULARI, "
                       "KLINIK_IZLEM, KARARSONUC, ONERILER, HASTA_NO, HASTA_ADISOYADI, PROTOKOL_NO "
                       "FROM EPIKRIZ WHERE HASTA_NO = ? AND PROTOKOL_NO = ? ORDER BY EPIKRIZ_NO "
                       "LIMIT 1"),
        {patientNo, protocolNo});
    if (rows.isEmpty())
        return std::nullopt;
    const QSqlRecord &row = rows.first();
    Epicrisis e;
    e.SIKAYET = row.value(0).toString();
    e.OZGECMIS = row.value(1).toString();
    e.SOYGECMIS = row.value(2).toString();
    e.KULLANDIGIILACLAR = row.value(3).toString();
    e.MUAYENEBULGULARI = row.value(4).toString();
    e.KLINIK_IZLEM = row.value(5).toString();
    e.KARARSONUC = row.value(6).toString();
    e.ONERILER = row.value(7).toString();
    e.HASTA_NO = row.value(8).toLongLong();
    e.HASTA_ADISOYADI = row.value(9).toString();
    e.PROTOKOL_NO = row.value(10).toString();
    return e;
}

// The match is on the protocol number alone. A row naming another patient under the same protocol
// still counts.
bool EpicrisisRepository::exists(const QString &protocolNo) const
{
    return m_db
        .scalar(QStringLiteral("SELECT 1 FROM EPIKRIZ WHERE PROTOKOL_NO = ? LIMIT 1"), {protocolNo})
        .isValid();
}

EpicrisisRepository::Saved EpicrisisRepository::save(const Epicrisis &epicrisis,
                                                     const QDateTime &now)
{
    return m_db.transaction([&] {
        Database::Fields fields = texts(epicrisis);
        fields.append({QStringLiteral("ENSON_DUZENLEMETARIHI"), DateText::toSqlStamp(now)});
        // Looks the row up by protocol number only. An existing row is updated even if its
        // HASTA_NO differs from epicrisis.HASTA_NO, and that HASTA_NO is left unchanged.
        const QVariant existing = m_db.scalar(
            QStringLiteral("SELECT EPIKRIZ_NO FROM EPIKRIZ WHERE PROTOKOL_NO = ? ORDER BY "
                           "EPIKRIZ_NO LIMIT 1"),
            {epicrisis.PROTOKOL_NO});
        if (existing.isValid()) {
            // Update fields are only the texts and ENSON_DUZENLEMETARIHI, so TARIH, HASTA_NO,
            // MUAYENE_NO and the name stay as first written.
            m_db.update(QStringLiteral("EPIKRIZ"), fields, QStringLiteral("EPIKRIZ_NO = ?"),
                        {existing});
            return Saved::Updated;
        }
        // TARIH is the date part of now. MUAYENE_NO is worked out from the patient's examinations
        // at this moment, within the same transaction.
        fields.append({{QStringLiteral("TARIH"), DateText::toSqlDate(now.date())},
                       {QStringLiteral("HASTA_NO"), epicrisis.HASTA_NO},
                       {QStringLiteral("MUAYENE_NO"),
                        ExaminationRepository(m_db).lastListedNoPlusOne(epicrisis.HASTA_NO)},
                       {QStringLiteral("HASTA_ADISOYADI"), epicrisis.HASTA_ADISOYADI},
                       {QStringLiteral("PROTOKOL_NO"), epicrisis.PROTOKOL_NO}});
        m_db.insert(QStringLiteral("EPIKRIZ"), fields);
        return Saved::Added;
    });
}
