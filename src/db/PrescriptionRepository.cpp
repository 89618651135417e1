/*
 * Stores prescriptions. A draft in GeciciRecete, kept per workstation, is composed line by line.
 * save copies its lines into Receteler under a fresh code, writes the answered warnings into
 * RECETE_UYARILARI, and writes one header into ANA_Receteler, all in one transaction. update
 * rewrites a stored prescription's lines from the current draft, keeping its code and first date.
 * loadDrafts does the reverse, filling the draft from a stored prescription so it can be changed.
 * Each draft statement filters on m_workstation, so stations do not touch each other's drafts. The
 * read methods return headers, lines and warnings by code for the screens and reprints.
 */
#include "PrescriptionRepository.h"

#include "core/DateText.h"
#include "db/Database.h"

#include <QSqlRecord>

namespace {

// The drug column's name is spelled with a dotless ı, unlike the DraftField enumerator.
QString draftColumn(PrescriptionRepository::DraftField field)
{
    switch (field) {
    case PrescriptionRepository::DraftField::IlacAdi:
        return QStringLiteral("ilacAdı");
    case PrescriptionRepository::DraftField::Adet:
        return QStringLiteral("Adet");
    case PrescriptionRepository::DraftField::KullanimSekli:
        return QStringLiteral("KullanimSekli");
    }
    Q_UNREACHABLE();
}

// The columns a prescription's header and each of its lines share.
Database::Fields commonFields(const Prescription &prescription, const QString &code,
                              const QDate &date, const QDateTime &now)
{
    // MusteriNo is written as the number's text, and headersQuery compares it as text too.
    // ReceteTarihi takes the given date, while Tarih, Saat and Kayit record when this write
    // happened. For an updated line, the date stays the first one and the stamps are new.
    return {{QStringLiteral("MusteriNo"), QString::number(prescription.patientNo)},
            {QStringLiteral("ReceteKodu"), code},
            {QStringLiteral("ReceteTarihi"), DateText::toSqlDate(date)},
            {QStringLiteral("not"), prescription.note},
            {QStringLiteral("Musteri_AdiSoyadi"), prescription.patientName},
            {QStringLiteral("Muayene_No"), prescription.examinationNo},
            {QStringLiteral("Tarih"), DateText::toSqlDate(now.date())},
            {QStringLiteral("Saat"), DateText::toSqlTime(now.time())},
            {QStringLiteral("Kayit"), DateText::toSqlStamp(now)}};
}

} // namespace

QString PrescriptionRepository::codeFor(qint64 serial)
{
    // A leading "1" followed by the serial padded to nine digits, e.g. serial 42 gives
    // "1000000042". rightJustified does not truncate, so a serial above 999999999 makes a longer
    // code.
    return QStringLiteral("1") + QString::number(serial).rightJustified(9, u'0');
}

QList<DraftLine> PrescriptionRepository::drafts() const
{
    QList<DraftLine> lines;
    // Ordered by no, so lines come back in the order they were added.
    const QList<QSqlRecord> rows = m_db.records(
        QStringLiteral("SELECT no, \"ilacAdı\", Adet, KullanimSekli, barkod FROM GeciciRecete "
                       "WHERE ISTASYON = ? ORDER BY no"),
        {m_workstation});
    for (const QSqlRecord &row : rows)
        lines.append({row.value(0).toLongLong(), row.value(1).toString(), row.value(2).toString(),
                      row.value(3).toString(), row.value(4).toString()});
    return lines;
}

int PrescriptionRepository::draftCount() const
{
    return m_db
        .scalar(QStringLiteral("SELECT count(*) FROM GeciciRecete WHERE ISTASYON = ?"),
                {m_workstation})
        .toInt();
}

void PrescriptionRepository::clearDrafts()
{
    m_db.exec(QStringLiteral("DELETE FROM GeciciRecete WHERE ISTASYON = ?"), {m_workstation});
}

qint64 PrescriptionRepository::addDraft(const QString &drugName)
{
    return m_db.transaction([&] {
        // barkod is counted inside the same transaction as the insert. With two drafts already on
        // this station, the new line gets "3".
        return m_db.insert(QStringLiteral("GeciciRecete"),
                           {{QStringLiteral("ilacAdı"), drugName},
                            {QStringLiteral("barkod"), QString::number(draftCount() + 1)},
                            {QStringLiteral("ISTASYON"), m_workstation}});
    });
}

void PrescriptionRepository::setDraftField(qint64 no, DraftField field, const QString &text)
{
    // Matching on ISTASYON as well means a row number belonging to another station changes
    // nothing.
    m_db.update(QStringLiteral("GeciciRecete"), {{draftColumn(field), text}},
                QStringLiteral("no = ? AND ISTASYON = ?"), {no, m_workstation});
}

void PrescriptionRepository::removeDraft(qint64 no)
{
    m_db.exec(QStringLiteral("DELETE FROM GeciciRecete WHERE no = ? AND ISTASYON = ?"),
              {no, m_workstation});
}

void PrescriptionRepository::loadDrafts(const QString &code)
{
    m_db.transaction([&] {
        // The draft is cleared first, so the loaded lines replace it rather than join it.
        // row_number renumbers barkod from "1" in the stored line order.
        clearDrafts();
        m_db.exec(QStringLiteral("INSERT INTO GeciciRecete (\"ilacAdı\", KullanimSekli, Adet, "
                                 "barkod, ISTASYON) SELECT ILAC_ADI, ILAC_KULLANIM, ILAC_ADET, "
                                 "CAST(row_number() OVER (ORDER BY no) AS TEXT), ? "
                                 "FROM Receteler WHERE ReceteKodu = ? ORDER BY no"),
                  {m_workstation, code});
    });
}

qint64 PrescriptionRepository::nextExaminationNo() const
{
    // One above the highest examination number, or 1 when MUAYENE_TAKIP is empty.
    return m_db.scalar(QStringLiteral("SELECT coalesce(max(MUAYENE_NO), 0) + 1 FROM MUAYENE_TAKIP"))
        .toLongLong();
}

QString PrescriptionRepository::nextCode() const
{
    // The serial follows the highest line number ever given (line numbers are never reused),
    // so a deleted prescription's code is not given again; a code already stored (a header
    // written without lines by an earlier program) is passed over.
    const qint64 lastIssued = m_db.dialect().lastKey(m_db, QStringLiteral("Receteler"));
    // Both sources are taken because the dialect's last key and the current highest line may
    // differ. With lastKey 57 and max(no) 55, the serial starts at 58; if "1000000058" is already
    // stored, it moves on to 59.
    const qint64 lastLine =
        m_db.scalar(QStringLiteral("SELECT coalesce(max(no), 0) FROM Receteler")).toLongLong();
    qint64 serial = std::max(lastIssued, lastLine) + 1;
    // A code counts as taken if either the header table or the line table holds it.
    while (m_db.scalar(QStringLiteral("SELECT 1 FROM ANA_Receteler WHERE ReceteKodu = ? UNION "
                                      "ALL SELECT 1 FROM Receteler WHERE ReceteKodu = ? LIMIT 1"),
                       {codeFor(serial), codeFor(serial)})
               .isValid())
        ++serial;
    return codeFor(serial);
}

void PrescriptionRepository::insertLines(const Prescription &prescription, const QString &code,
                                         const QDate &date, const QDateTime &now)
{
    const QList<DraftLine> lines = drafts();
    // The throw comes before any Receteler row is inserted, inside the caller's transaction.
    if (lines.isEmpty())
        throw DatabaseError(QStringLiteral("Reçetede ilaç yok; boş reçete kaydedilmez."));
    for (const DraftLine &line : lines) {
        Database::Fields fields = commonFields(prescription, code, date, now);
        fields += Database::Fields{{QStringLiteral("ILAC_ADI"), line.ilacAdi},
                                   {QStringLiteral("ILAC_ADET"), line.Adet},
                                   {QStringLiteral("ILAC_KULLANIM"), line.KullanimSekli},
                                   {QStringLiteral("HASTA_TC"), prescription.tcNo},
                                   {QStringLiteral("HASTA_DOSYANO"), prescription.fileNo},
                                   {QStringLiteral("PROTOKOL_NO"), prescription.protocolNo}};
        // value(i) gives an empty string past the end of diagnosisLines, so every HASTA_TANI
        // column is written, left blank when there are fewer diagnoses.
        for (int i = 0; i < DiagnosisColumns; ++i)
            fields.append(
                {QStringLiteral("HASTA_TANI%1").arg(i + 1), prescription.diagnosisLines.value(i)});
        m_db.insert(QStringLiteral("Receteler"), fields);
    }
}

void PrescriptionRepository::insertWarnings(const Prescription &prescription, const QString &code,
                                            const QDateTime &now)
{
    // Every warning held in the prescription is inserted under the code, one row each.
    for (const PrescriptionWarning &warning : prescription.warnings)
        m_db.insert(QStringLiteral("RECETE_UYARILARI"),
                    {{QStringLiteral("ReceteKodu"), code},
                     {QStringLiteral("ILAC_ADI"), warning.drugName},
                     {QStringLiteral("UYARI"), warning.text},
                     {QStringLiteral("CEVAP"),
                      warning.prescribed ? QStringLiteral("Evet") : QStringLiteral("Hayır")},
                     {QStringLiteral("Kayit"), DateText::toSqlStamp(now)}});
}

QString PrescriptionRepository::save(const Prescription &prescription, const QDateTime &now)
{
    return m_db.transaction([&] {
        // The code is chosen inside the same transaction that writes its lines, warnings and
        // header.
        QString code = nextCode();
        // A new prescription is dated on the day it is saved.
        insertLines(prescription, code, now.date(), now);
        insertWarnings(prescription, code, now);
        m_db.insert(QStringLiteral("ANA_Receteler"),
                    commonFields(prescription, code, now.date(), now) +
                        Database::Fields{{QStringLiteral("PROTOKOL_NO"), prescription.protocolNo},
                                         {QStringLiteral("TANI"), prescription.diagnosisText}});
        return code;
    });
}

void PrescriptionRepository::update(const Prescription &prescription, const QDateTime &now)
{
    m_db.transaction([&] {
        // update returns the number of rows changed, and zero means no header with this code
        // remains. The lines are not touched in that case.
        if (m_db.update(QStringLiteral("ANA_Receteler"),
                        {{QStringLiteral("not"), prescription.note},
                         {QStringLiteral("TANI"), prescription.diagnosisText}},
                        QStringLiteral("ReceteKodu = ?"), {prescription.code}) == 0)
            throw DatabaseError(QStringLiteral("%1 kodlu reçete bulunamadı; başka bir istasyonda "
                                               "silinmiş olabilir.")
                                    .arg(prescription.code));
        // The old lines are deleted and the draft is written back under the same code and the
        // prescription's original date.
        m_db.exec(QStringLiteral("DELETE FROM Receteler WHERE ReceteKodu = ?"),
                  {prescription.code});
        insertLines(prescription, prescription.code, prescription.date, now);
        insertWarnings(prescription, prescription.code, now);
    });
}

void PrescriptionRepository::remove(const QString &code)
{
    m_db.transaction([&] {
        // The lines, the header and the warnings are removed in one transaction.
        m_db.exec(QStringLiteral("DELETE FROM Receteler WHERE ReceteKodu = ?"), {code});
        m_db.exec(QStringLiteral("DELETE FROM ANA_Receteler WHERE ReceteKodu = ?"), {code});
        m_db.exec(QStringLiteral("DELETE FROM RECETE_UYARILARI WHERE ReceteKodu = ?"), {code});
    });
}

SqlStatement PrescriptionRepository::headersQuery(qint64 patientNo, const QString &protocolNo) const
{
    // The header's Tarih column is shown in its text form under the same name. patientNo is passed
    // as text to match how MusteriNo is written.
    SqlStatement statement{
        QStringLiteral("SELECT %1 AS Tarih, TANI, PROTOKOL_NO, \"not\", ReceteKodu FROM "
                       "ANA_Receteler WHERE MusteriNo = ?")
            .arg(DateText::sqlDateTextOf(QStringLiteral("\"Tarih\""))),
        {QString::number(patientNo)}};
    // An empty protocol number lists all of the patient's prescriptions. Otherwise only those with
    // that PROTOKOL_NO are listed.
    if (!protocolNo.isEmpty()) {
        statement.sql += QStringLiteral(" AND PROTOKOL_NO = ?");
        statement.params.append(protocolNo);
    }
    statement.sql += QStringLiteral(" ORDER BY no");
    return statement;
}

QList<PrescriptionWarning> PrescriptionRepository::warnings(const QString &code) const
{
    QList<PrescriptionWarning> warnings;
    for (const QSqlRecord &row :
         m_db.records(QStringLiteral("SELECT ILAC_ADI, UYARI, CEVAP FROM RECETE_UYARILARI WHERE "
                                     "ReceteKodu = ? ORDER BY no"),
                      {code}))
        warnings.append({row.value(0).toString(), row.value(1).toString(),
                         row.value(2).toString() == QStringLiteral("Evet")});
    return warnings;
}

std::optional<PrescriptionHeader> PrescriptionRepository::header(const QString &code) const
{
    const QList<QSqlRecord> rows = m_db.records(
        QStringLiteral("SELECT MusteriNo, ReceteKodu, ReceteTarihi, \"not\", Musteri_AdiSoyadi, "
                       "PROTOKOL_NO, TANI FROM ANA_Receteler WHERE ReceteKodu = ? LIMIT 1"),
        {code});
    // No header stored under this code gives nullopt.
    if (rows.isEmpty())
        return std::nullopt;
    const QSqlRecord &row = rows.first();
    return PrescriptionHeader{
        row.value(0).toLongLong(), row.value(1).toString(), DateText::fromSqlDate(row.value(2)),
        row.value(3).toString(),   row.value(4).toString(), row.value(5).toString(),
        row.value(6).toString()};
}

QList<PrescriptionLine> PrescriptionRepository::lines(const QString &code) const
{
    QList<PrescriptionLine> lines;
    const QList<QSqlRecord> rows = m_db.records(
        QStringLiteral("SELECT Musteri_AdiSoyadi, ReceteTarihi, PROTOKOL_NO, ILAC_ADI, ILAC_ADET, "
                       "ILAC_KULLANIM, HASTA_TANI1, HASTA_TANI2, HASTA_TANI3, HASTA_TANI4, "
                       "HASTA_TANI5, HASTA_TANI6 FROM Receteler WHERE ReceteKodu = ? ORDER BY no"),
        {code});
    for (const QSqlRecord &row : rows) {
        // The six fixed fields are filled first, and diagnoses starts empty.
        PrescriptionLine line{row.value(0).toString(),
                              DateText::fromSqlDate(row.value(1)),
                              row.value(2).toString(),
                              row.value(3).toString(),
                              row.value(4).toString(),
                              row.value(5).toString(),
                              {}};
        // The diagnosis columns follow the six fixed ones, so column i of them is at index 6 + i.
        for (int i = 0; i < DiagnosisColumns; ++i)
            line.diagnoses.append(row.value(6 + i).toString());
        lines.append(line);
    }
    return lines;
}
