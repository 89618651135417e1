/*
 * Lists, adds and deletes attachment rows in one of two same-shaped tables, chosen by m_table
 * through tableName. listQuery puts together conditions and parameters for the patient and,
 * optionally, one examination, plus a name search or a day. It returns them for the caller to run
 * in ListColumn order.
 */
#include "AttachmentRepository.h"

#include "core/DateText.h"
#include "db/Database.h"

QString AttachmentRepository::tableName() const
{
    // Any table other than Images maps to HastaBelgeleri.
    return m_table == Table::Images ? QStringLiteral("MuayeneResimleri")
                                    : QStringLiteral("HastaBelgeleri");
}

qint64 AttachmentRepository::add(const Attachment &a)
{
    return m_db.insert(tableName(), {{QStringLiteral("Muayene_No"), a.Muayene_No},
                                     {QStringLiteral("Hasta_No"), a.Hasta_No},
                                     {QStringLiteral("DosyaAdi"), a.DosyaAdi},
                                     {QStringLiteral("DosyaAciklamasi"), a.DosyaAciklamasi},
                                     {QStringLiteral("DosyaTarihi"), a.DosyaTarihi},
                                     {QStringLiteral("DosyaKonumu"), a.DosyaKonumu},
                                     {QStringLiteral("DosyaKonumu2"), a.DosyaKonumu2},
                                     {QStringLiteral("PROTOKOL_NO"), a.PROTOKOL_NO}});
}

void AttachmentRepository::remove(qint64 no)
{
    m_db.exec(QStringLiteral("DELETE FROM %1 WHERE no = ?").arg(tableName()), {no});
}

SqlStatement AttachmentRepository::listQuery(const Scope &scope, const QString &namePart,
                                             const std::optional<QDate> &day) const
{
    QStringList conditions{QStringLiteral("Hasta_No = ?")};
    // The patient number is bound as text, as Attachment stores Hasta_No as a QString.
    QVariantList params{QString::number(scope.patientNo)};
    if (scope.protocolNo) {
        conditions << QStringLiteral("PROTOKOL_NO = ?");
        params << *scope.protocolNo;
    }
    QString order = QStringLiteral("no DESC");
    // A name part takes precedence: when both a name part and a day are given, the day is ignored.
    if (!namePart.isEmpty()) {
        conditions << QStringLiteral("trcontains(DosyaAdi, ?)");
        params << namePart;
        order = QStringLiteral("DosyaAdi COLLATE TURKCE");
    } else if (day) {
        conditions << QStringLiteral("DosyaTarihi = ?");
        // DosyaTarihi is a text column, so the day is compared in the text form DateText::toText
        // produces.
        params << DateText::toText(*day);
        order = QStringLiteral("no");
    }
    return {QStringLiteral("SELECT no, DosyaTarihi, DosyaAdi, DosyaAciklamasi, DosyaKonumu FROM "
                           "%1 WHERE %2 ORDER BY %3")
                .arg(tableName(), conditions.join(QStringLiteral(" AND ")), order),
            params};
}
