#include "ProtocolChange.h"

#include "core/DateText.h"
#include "db/Database.h"

namespace {

const char *const ExaminationTable = "MUAYENE_TAKIP";

QString examinationSelect()
{
    return QStringLiteral("SELECT HASTA_NO, %1 AS TARIH, SAAT, HASTA_ADI, HASTA_SOYADI, HASTA_TC, "
                          "SIKAYET_HIKAYESI, MUAYENE_NOT, PROTOKOL_NO, MUAYENE_NO FROM "
                          "MUAYENE_TAKIP")
        .arg(DateText::sqlDateTextOf(QStringLiteral("TARIH")));
}

} // namespace

const QList<ProtocolChange::Table> &ProtocolChange::tables()
{
    static const QList<Table> list{
        {ExaminationTable, "TARIH", false},        {"EPIKRIZ", "TARIH", false},
        {"ICD_MUAYENE", "Tarih", false},           {"Randevu", "Tarih", false},
        {"ANA_Receteler", "Tarih", false},         {"Receteler", "ReceteTarihi", false},
        {"MuayeneResimleri", "DosyaTarihi", true}, {"HastaBelgeleri", "DosyaTarihi", true}};
    return list;
}

QList<ProtocolChange::Count> ProtocolChange::countsOf(const QString &protocolNo) const
{
    QList<Count> counts;
    for (const Table &table : tables())
        counts.append(
            {QString::fromLatin1(table.name),
             m_db.scalar(QStringLiteral("SELECT count(*) FROM \"%1\" WHERE PROTOKOL_NO = ?")
                             .arg(QLatin1String(table.name)),
                         {protocolNo})
                 .toInt()});
    return counts;
}

std::optional<QString> ProtocolChange::refusal(const QString &oldNo, const QString &newNo) const
{
    if (oldNo.isEmpty())
        return QStringLiteral("Lütfen önce listeden numarası değişecek muayeneyi çift tıklayarak "
                              "seçiniz.");
    if (newNo.trimmed().isEmpty())
        return QStringLiteral("Lütfen yeni protokol numarasını giriniz.");
    if (newNo == oldNo)
        return QStringLiteral("Yeni protokol numarası şimdikiyle aynı; değişecek bir şey yok.");
    const bool taken =
        m_db.scalar(QStringLiteral("SELECT 1 FROM MUAYENE_TAKIP WHERE PROTOKOL_NO = ? UNION ALL "
                                   "SELECT 1 FROM Randevu WHERE PROTOKOL_NO = ? LIMIT 1"),
                    {newNo, newNo})
            .isValid();
    if (taken)
        return QStringLiteral("%1 protokol numarası başka bir muayenede ya da hasta kabulünde "
                              "kullanılıyor; iki vizite aynı numarayı veremezsiniz.")
            .arg(newNo);
    return std::nullopt;
}

void ProtocolChange::apply(const QString &oldNo, const QString &newNo, const QDate &day,
                           bool billed)
{
    m_db.transaction([&] {
        if (const std::optional<QString> refused = refusal(oldNo, newNo))
            throw DatabaseError(*refused);
        for (const Table &table : tables()) {
            const QString name = QString::fromLatin1(table.name);
            Database::Fields fields{
                {QStringLiteral("PROTOKOL_NO"), newNo},
                {QString::fromLatin1(table.dateColumn),
                 table.dateAsText ? QVariant(DateText::toText(day)) : DateText::toSqlDate(day)}};
            if (billed && name == QLatin1String(ExaminationTable))
                fields.append({QStringLiteral("FATURALI"), 1});
            if (name == QLatin1String("Randevu"))
                fields.append({QStringLiteral("FATURALI"), 0});
            m_db.update(name, fields, QStringLiteral("PROTOKOL_NO = ?"), {oldNo});
        }
    });
}

SqlStatement ProtocolChange::patientsQuery(PatientSearch search, const QString &text)
{
    const QString select =
        QStringLiteral("SELECT no, TCNo, Adi, Soyadi, DosyaNo, %1 AS DogumTarihi, Telefon FROM "
                       "Hastalar")
            .arg(DateText::sqlDateTextOf(QStringLiteral("DogumTarihi")));
    if (text.isEmpty())
        return {select + QStringLiteral(" ORDER BY no DESC"), {}};
    const char *column = "TCNo";
    switch (search) {
    case PatientSearch::TCNo:
        column = "TCNo";
        break;
    case PatientSearch::Adi:
        column = "Adi";
        break;
    case PatientSearch::Soyadi:
        column = "Soyadi";
        break;
    case PatientSearch::DosyaNo:
        column = "DosyaNo";
        break;
    }
    return {select +
                QStringLiteral(" WHERE trcontains(%1, ?) ORDER BY no").arg(QLatin1String(column)),
            {text}};
}

SqlStatement ProtocolChange::examinationsQuery(std::optional<qint64> patientNo,
                                               const QString &protocolPart)
{
    QStringList conditions;
    QVariantList params;
    if (patientNo) {
        conditions << QStringLiteral("HASTA_NO = ?");
        params << *patientNo;
    }
    if (!protocolPart.isEmpty()) {
        conditions << QStringLiteral("trcontains(PROTOKOL_NO, ?)");
        params << protocolPart;
    }
    QString sql = examinationSelect();
    if (!conditions.isEmpty())
        sql += QStringLiteral(" WHERE ") + conditions.join(QStringLiteral(" AND "));
    return {sql + QStringLiteral(" ORDER BY MUAYENE_NO DESC"), params};
}

SqlStatement ProtocolChange::noExaminationsQuery()
{
    return {examinationSelect() + QStringLiteral(" WHERE 1 = 0"), {}};
}
