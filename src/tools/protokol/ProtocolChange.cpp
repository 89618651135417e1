/*
 * Validates and carries out a protocol-number change across the visit tables listed by
 * visitTables(), and builds the SQL behind the tool window's patient and examination lists.
 * refusal holds the rules shared by the window's pre-check and apply's re-check inside the write.
 * countsOf reports the rows per table for the confirmation question. apply writes each table with
 * the new number and, where the table has a date column, the new date, all inside one Database
 * transaction. The query builders return SqlStatement pairs of SQL text and bound parameters, and
 * typed search text is bound rather than pasted into the SQL.
 */
#include "ProtocolChange.h"

#include "core/DateText.h"
#include "core/ProtocolNumber.h"
#include "db/Database.h"
#include "db/VisitNumbers.h"
#include "db/VisitTables.h"

namespace {

QString examinationSelect()
{
    // TARIH is aliased back to its own name after conversion through DateText::sqlDateTextOf. The
    // window reads TARIH from column 1, PROTOKOL_NO from column 8 and MUAYENE_NO from column 9, so
    // this column order must be kept.
    return QStringLiteral("SELECT HASTA_NO, %1 AS TARIH, SAAT, HASTA_ADI, HASTA_SOYADI, HASTA_TC, "
                          "SIKAYET_HIKAYESI, MUAYENE_NOT, PROTOKOL_NO, MUAYENE_NO FROM "
                          "MUAYENE_TAKIP")
        .arg(DateText::sqlDateTextOf(QStringLiteral("TARIH")));
}

} // namespace

QList<ProtocolChange::Count> ProtocolChange::countsOf(const QString &protocolNo) const
{
    QList<Count> counts;
    // One count(*) query runs per visit table, in visitTables order. Table names come from that
    // list and are quoted into the SQL, while the number is bound.
    for (const VisitTable &table : visitTables())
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
    // The checks run in this order and the first failure wins. An empty old number means no
    // examination was chosen.
    if (oldNo.isEmpty())
        return QStringLiteral("Lütfen önce listeden numarası değişecek muayeneyi çift tıklayarak "
                              "seçiniz.");
    if (newNo.trimmed().isEmpty())
        return QStringLiteral("Lütfen yeni protokol numarasını giriniz.");
    // Compared untrimmed; the window trims newNo before calling.
    if (newNo == oldNo)
        return QStringLiteral("Yeni protokol numarası şimdikiyle aynı; değişecek bir şey yok.");
    if (!ProtocolNumber::isWellFormed(newNo))
        return QStringLiteral("%1 bir protokol numarası olamaz: protokol numaraları %2 hanelidir "
                              "ve 0 ile başlamaz.")
            .arg(newNo)
            .arg(ProtocolNumber::Digits);
    // VisitNumbers is given oldNo along with newNo, so only a number carried by some other visit
    // counts as in use.
    if (VisitNumbers(m_db).inUse(newNo, oldNo))
        return QStringLiteral("%1 protokol numarası başka bir muayenede, hasta kabulünde ya da "
                              "bir vizitenin kayıtlarında kullanılıyor; iki vizite aynı numarayı "
                              "veremezsiniz.")
            .arg(newNo);
    return std::nullopt;
}

void ProtocolChange::apply(qint64 examinationNo, const QString &oldNo, const QString &newNo,
                           const QDate &day, bool billed)
{
    // Every update below runs inside the transaction, so a DatabaseError thrown from the lambda
    // leaves no table changed, as the header states.
    m_db.transaction([&] {
        // Repeated here because the window's earlier check may be stale by the time both questions
        // are answered.
        if (const std::optional<QString> refused = refusal(oldNo, newNo))
            throw DatabaseError(*refused);
        for (const VisitTable &table : visitTables()) {
            const QString name = QString::fromLatin1(table.name);
            Database::Fields fields{{QStringLiteral("PROTOKOL_NO"), newNo}};
            // Only tables with a date column get the new day; dateAsText decides whether it is
            // stored as DateText text or as an SQL date.
            if (table.dateColumn)
                fields.append({QString::fromLatin1(table.dateColumn),
                               table.dateAsText ? QVariant(DateText::toText(day))
                                                : DateText::toSqlDate(day)});
            switch (table.kind) {
            case VisitTable::Kind::Examination:
                // billed only ever sets FATURALI to 1 on the examination; with billed false, the
                // examination's flag is left as it was.
                if (billed)
                    fields.append({QStringLiteral("FATURALI"), 1});
                // Only the examination chosen, and only while it still carries the number it
                // was chosen with: renumbered or moved to another patient meanwhile, it is
                // not this visit any more.
                if (m_db.update(name, fields, QStringLiteral("MUAYENE_NO = ? AND PROTOKOL_NO = ?"),
                                {examinationNo, oldNo}) == 0)
                    throw DatabaseError(
                        QStringLiteral("Seçtiğiniz muayenenin protokol numarası bu arada "
                                       "değiştirilmiş ya da muayene silinmiş. Lütfen TEMİZLE ile "
                                       "listeyi yenileyip muayeneyi yeniden seçiniz."));
                // Skips the generic update below, which would touch every examination row carrying
                // oldNo instead of only the chosen one.
                continue;
            case VisitTable::Kind::Admission:
                fields.append({QStringLiteral("FATURALI"), 0});
                break;
            case VisitTable::Kind::Record:
                break;
            }
            // For the admission and record tables, every row carrying oldNo moves; a table without
            // such rows is updated with no effect.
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
    // An empty text lists all patients newest first, and search is ignored then.
    if (text.isEmpty())
        return {select + QStringLiteral(" ORDER BY no DESC"), {}};
    // The column name comes only from this fixed switch and is pasted into the SQL, while the
    // searched text stays a bound parameter.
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
    // Filtered results are ordered by no ascending, whereas the unfiltered list runs descending.
    return {select +
                QStringLiteral(" WHERE trcontains(%1, ?) ORDER BY no").arg(QLatin1String(column)),
            {text}};
}

SqlStatement ProtocolChange::examinationsQuery(std::optional<qint64> patientNo,
                                               const QString &protocolPart)
{
    QStringList conditions;
    QVariantList params;
    // Conditions and parameters are appended in step, so each ? meets its value; with neither
    // filter, every examination is listed.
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
    // WHERE 1 = 0 keeps the column set, so the grid gets its columns but no rows.
    return {examinationSelect() + QStringLiteral(" WHERE 1 = 0"), {}};
}
