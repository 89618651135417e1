/*
 * Reads and writes MUAYENE_TAKIP rows as Examination values. The textColumns table pairs each
 * string column with its member. It drives both examinationFrom(), which reads rows, and
 * editedColumns(), which writes them; the non-text columns are handled one by one. The list
 * queries return SqlStatements for the caller to run, and the text searches may read through a
 * SearchIndex source. changeService() and removeExamination() do their checks and writes inside
 * one Database::transaction.
 */
#include "ExaminationRepository.h"

#include "core/DateText.h"
#include "db/Database.h"
#include "db/SearchIndex.h"
#include "db/VisitTables.h"

#include <QSqlRecord>

namespace {

// Pairs a column name with a pointer to the QString member it fills, so one table serves both
// reading and writing.
struct TextColumn
{
    const char *name;
    QString Examination::*member;
};

// A new entry here is read by examinationFrom() and written by editedColumns(), unless
// editedColumns() skips its name.
const TextColumn textColumns[] = {
    {"HASTA_ADI", &Examination::HASTA_ADI},
    {"HASTA_SOYADI", &Examination::HASTA_SOYADI},
    {"HASTA_TC", &Examination::HASTA_TC},
    {"MUAYENE_NOT", &Examination::MUAYENE_NOT},
    {"SIKAYET_HIKAYESI", &Examination::SIKAYET_HIKAYESI},
    {"HASTA_G", &Examination::HASTA_G},
    {"HASTA_P", &Examination::HASTA_P},
    {"HASTA_O", &Examination::HASTA_O},
    {"HASTA_Y", &Examination::HASTA_Y},
    {"HASTA_DC", &Examination::HASTA_DC},
    {"HASTA_A", &Examination::HASTA_A},
    {"HASTA_EXU", &Examination::HASTA_EXU},
    {"HASTA_TA", &Examination::HASTA_TA},
    {"HASTA_KILO", &Examination::HASTA_KILO},
    {"HASTA_TERMIN", &Examination::HASTA_TERMIN},
    {"HASTA_MEDENIDURUM", &Examination::HASTA_MEDENIDURUM},
    {"HASTA_KADINKANGRUBU", &Examination::HASTA_KADINKANGRUBU},
    {"HASTA_ERKEKKANGRUBU", &Examination::HASTA_ERKEKKANGRUBU},
    {"HASTA_SAT", &Examination::HASTA_SAT},
    {"HASTA_ADETDUZENI", &Examination::HASTA_ADETDUZENI},
    {"HASTA_KORUNMAYONTEMI", &Examination::HASTA_KORUNMAYONTEMI},
    {"HASTA_AILEVIHASTALIKLAR", &Examination::HASTA_AILEVIHASTALIKLAR},
    {"HASTA_GECIRDIGIHASTALIKLAR", &Examination::HASTA_GECIRDIGIHASTALIKLAR},
    {"HASTA_OPERASYONLAR", &Examination::HASTA_OPERASYONLAR},
    {"HASTA_KULLANDIGIILACLAR", &Examination::HASTA_KULLANDIGIILACLAR},
    {"HASTA_FIZIKMUAYENE", &Examination::HASTA_FIZIKMUAYENE},
    {"HASTA_EGO", &Examination::HASTA_EGO},
    {"HASTA_VAJEN", &Examination::HASTA_VAJEN},
    {"HASTA_SERVIKS", &Examination::HASTA_SERVIKS},
    {"HASTA_UTERUS", &Examination::HASTA_UTERUS},
    {"HASTA_ADNEKSLER", &Examination::HASTA_ADNEKSLER},
    {"HASTA_USG", &Examination::HASTA_USG},
    {"HASTA_DIGER", &Examination::HASTA_DIGER},
    {"HASTA_NST", &Examination::HASTA_NST},
    {"HASTA_TEDAVI", &Examination::HASTA_TEDAVI},
    {"HASTA_ENSONDOGUMSEKLI", &Examination::HASTA_ENSONDOGUMSEKLI},
    {"HASTA_ANNEDERISKFAKTORU", &Examination::HASTA_ANNEDERISKFAKTORU},
    {"FATURA_TIPI", &Examination::FATURA_TIPI},
    {"PROTOKOL_NO", &Examination::PROTOKOL_NO},
    {"GEBELIK_RUTINLERI", &Examination::GEBELIK_RUTINLERI},
    {"OGTT", &Examination::OGTT},
    {"IKILI_TARAMA", &Examination::IKILI_TARAMA},
    {"UCLUDORTLU_TARAMA", &Examination::UCLUDORTLU_TARAMA},
    {"JMUAYENE", &Examination::JMUAYENE},
    {"JUSG", &Examination::JUSG},
    {"JDIGER", &Examination::JDIGER},
    {"JSONUC", &Examination::JSONUC},
};

// Values are read by column name from a SELECT *, so the order of the table's columns does not
// matter.
Examination examinationFrom(const QSqlQuery &query)
{
    const QSqlRecord record = query.record();
    Examination examination;
    for (const TextColumn &column : textColumns)
        examination.*column.member = record.value(QString::fromLatin1(column.name)).toString();
    examination.MUAYENE_NO = record.value(QStringLiteral("MUAYENE_NO")).toLongLong();
    examination.HASTA_NO = record.value(QStringLiteral("HASTA_NO")).toLongLong();
    examination.TARIH = DateText::fromSqlDate(record.value(QStringLiteral("TARIH")));
    examination.SAAT = DateText::fromSqlTime(record.value(QStringLiteral("SAAT")));
    examination.FATURALI = record.value(QStringLiteral("FATURALI")).toLongLong();
    // FATURA_FIYATI holds integer units; a NULL price gives 0 units.
    examination.FATURA_FIYATI =
        Money::fromUnits(record.value(QStringLiteral("FATURA_FIYATI")).toLongLong());
    examination.FATURA_HIZMET_NO = record.value(QStringLiteral("FATURA_HIZMET_NO")).toLongLong();
    examination.KONTROL = record.value(QStringLiteral("KONTROL")).toLongLong();
    examination.Gebelik = record.value(QStringLiteral("Gebelik")).toLongLong();
    return examination;
}

// The column a text search looks into; none for the date search.
QString searchedColumn(ExaminationRepository::Search search)
{
    using Search = ExaminationRepository::Search;
    // Empty for None and Date, which allQuery() takes as "no text condition".
    switch (search) {
    case Search::Adi:
        return QStringLiteral("HASTA_ADI");
    case Search::Soyadi:
        return QStringLiteral("HASTA_SOYADI");
    case Search::TC:
        return QStringLiteral("HASTA_TC");
    case Search::ProtocolNo:
        return QStringLiteral("PROTOKOL_NO");
    case Search::None:
    case Search::Date:
        return QString();
    }
    // Every enumerator returns above.
    Q_UNREACHABLE();
}

// Up to this many examinations named by the search index are read and put in date order; a
// search that names more (a few letters of a common name, the leading digits that every
// protocol number shares) fills a screenful sooner by walking the list in its order and
// testing each row.
constexpr int MostSortedCandidates = 1000;

// The TARIH column converted to date text. pastQuery() and allQuery() list it under the alias
// TARIH, and their ORDER BY names MUAYENE_TAKIP.TARIH so the sort uses the stored column rather
// than that text.
const QString tarihText = DateText::sqlDateTextOf(QStringLiteral("TARIH"));

} // namespace

// where is appended after "WHERE" and comes only from the fixed conditions in this file, with
// values bound to its placeholders. Only the first row is turned into an Examination.
std::optional<Examination> ExaminationRepository::findOne(const QString &where,
                                                          const QVariantList &params) const
{
    QSqlQuery query =
        m_db.exec(QStringLiteral("SELECT * FROM MUAYENE_TAKIP WHERE ") + where, params);
    // No row: the query is passed to Database::checkEnd before "no record" is reported.
    if (!query.next()) {
        Database::checkEnd(query);
        return std::nullopt;
    }
    return examinationFrom(query);
}

std::optional<Examination> ExaminationRepository::find(qint64 examinationNo) const
{
    return findOne(QStringLiteral("MUAYENE_NO = ?"), {examinationNo});
}

std::optional<Examination> ExaminationRepository::findVisit(qint64 patientNo,
                                                            const QString &protocolNo) const
{
    // When a visit has several records, the lowest MUAYENE_NO wins.
    return findOne(QStringLiteral("HASTA_NO = ? AND PROTOKOL_NO = ? ORDER BY MUAYENE_NO LIMIT 1"),
                   {patientNo, protocolNo});
}

std::optional<Examination> ExaminationRepository::latestOf(qint64 patientNo) const
{
    // Newest date first; on the same date, the higher MUAYENE_NO wins.
    return findOne(QStringLiteral("HASTA_NO = ? ORDER BY TARIH DESC, MUAYENE_NO DESC LIMIT 1"),
                   {patientNo});
}

// Ascending order with LIMIT 1 gives the oldest record, which is the last row of the newest-first
// list. For records 57 (older) and 60 the result is 58. With no records the scalar is invalid,
// toLongLong gives 0, and the result is 1.
qint64 ExaminationRepository::lastListedNoPlusOne(qint64 patientNo) const
{
    return m_db.scalar(QStringLiteral("SELECT MUAYENE_NO FROM MUAYENE_TAKIP WHERE HASTA_NO = ? "
                                      "ORDER BY TARIH, MUAYENE_NO LIMIT 1"),
                       {patientNo})
               .toLongLong() +
           1;
}

namespace {

// The condition and order of a patient's past-examinations list (the patient's number bound).
QString historyOf(bool billedOnly)
{
    // With billedOnly false, %1 becomes empty and the text reads "WHERE HASTA_NO = ?  ORDER BY …".
    // The single placeholder is the patient's number.
    return QStringLiteral(
               "WHERE HASTA_NO = ? %1 ORDER BY MUAYENE_TAKIP.TARIH DESC, MUAYENE_NO DESC")
        .arg(billedOnly ? QStringLiteral("AND FATURALI = 1") : QString());
}

} // namespace

SqlStatement ExaminationRepository::pastQuery(qint64 patientNo, bool billedOnly) const
{
    // The patient's number is the one parameter; the billed filter adds no placeholder.
    return SqlStatement{
        QStringLiteral("SELECT MUAYENE_NO, %1 AS TARIH, MUAYENE_NOT, SIKAYET_HIKAYESI, HASTA_USG, "
                       "KONTROL, FATURA_TIPI, PROTOKOL_NO FROM MUAYENE_TAKIP %2")
            .arg(tarihText, historyOf(billedOnly)),
        {patientNo}};
}

// Uses the same historyOf() condition and order as pastQuery(), so item i here is row i of that
// list.
QList<Examination> ExaminationRepository::history(qint64 patientNo, bool billedOnly) const
{
    QSqlQuery query = m_db.exec(
        QStringLiteral("SELECT * FROM MUAYENE_TAKIP %1").arg(historyOf(billedOnly)), {patientNo});
    QList<Examination> result;
    while (query.next())
        result << examinationFrom(query);
    Database::checkEnd(query);
    return result;
}

SqlStatement ExaminationRepository::allQuery(Search search, const QString &text,
                                             bool billedOnly) const
{
    QString source = QStringLiteral("MUAYENE_TAKIP");
    QStringList conditions;
    QVariantList params;
    // A Date search with empty text adds no condition and lists every examination. The date text
    // is parsed and bound in its stored form.
    if (search == Search::Date && !text.isEmpty()) {
        conditions << QStringLiteral("MUAYENE_TAKIP.TARIH = ?");
        params << DateText::toSqlDate(DateText::fromText(text));
    } else if (const QString column = searchedColumn(search);
               !column.isEmpty() && !text.isEmpty()) {
        // The index only narrows the rows the query reads. The trcontains condition below is added
        // either way, so the rows listed are the same with or without it.
        const std::optional<SearchIndex> index = SearchIndex::lookup(
            m_db, QStringLiteral("MUAYENE_TAKIP"), QStringLiteral("MUAYENE_NO"), column, text);
        // With 1000 or more candidates the index is not used. For example, 999 reads through
        // index->source(), while 1000 walks MUAYENE_TAKIP in date order.
        if (index && index->candidates(m_db, MostSortedCandidates) < MostSortedCandidates) {
            source = index->source();
            // The phrase is bound before text because the index source sits in FROM, ahead of the
            // WHERE placeholders.
            params << index->phrase();
        }
        conditions << QStringLiteral("trcontains(%1, ?)").arg(column);
        params << text;
    }
    // Joined to any search condition with AND.
    if (billedOnly)
        conditions << QStringLiteral("FATURALI = 1");
    // With no conditions, %3 is empty and the statement has no WHERE.
    return SqlStatement{
        QStringLiteral("SELECT MUAYENE_NO, %1 AS TARIH, HASTA_ADI, HASTA_SOYADI, HASTA_TC, "
                       "SIKAYET_HIKAYESI, MUAYENE_NOT, KONTROL, FATURA_TIPI, HASTA_NO, PROTOKOL_NO "
                       "FROM %2 %3 ORDER BY MUAYENE_TAKIP.TARIH DESC, MUAYENE_NO DESC")
            .arg(tarihText, source,
                 conditions.isEmpty()
                     ? QString()
                     : QStringLiteral("WHERE ") + conditions.join(QStringLiteral(" AND "))),
        params};
}

// Only the textColumns entries are written. The date, time, numbers and flags are added by
// insert() on its own.
Database::Fields ExaminationRepository::editedColumns(const Examination &examination)
{
    Database::Fields fields;
    for (const TextColumn &column : textColumns) {
        const QString name = QString::fromLatin1(column.name);
        // Identity, billing and the S.A.T are written by their own rules.
        if (name.startsWith(QLatin1String("FATURA_")) || name == QLatin1String("PROTOKOL_NO") ||
            name == QLatin1String("HASTA_SAT") || name == QLatin1String("HASTA_ADI") ||
            name == QLatin1String("HASTA_SOYADI") || name == QLatin1String("HASTA_TC"))
            continue;
        fields.append({name, examination.*column.member});
    }
    return fields;
}

qint64 ExaminationRepository::insert(const Examination &e)
{
    // Billing depends only on FATURA_HIZMET_NO. FATURALI is written as given even when the three
    // billing columns go in as NULL.
    const bool billed = e.FATURA_HIZMET_NO != 0;
    Database::Fields fields = editedColumns(e);
    fields += Database::Fields{
        {QStringLiteral("HASTA_NO"), e.HASTA_NO},
        {QStringLiteral("HASTA_ADI"), e.HASTA_ADI},
        {QStringLiteral("HASTA_SOYADI"), e.HASTA_SOYADI},
        {QStringLiteral("HASTA_TC"), e.HASTA_TC},
        {QStringLiteral("TARIH"), DateText::toSqlDate(e.TARIH)},
        {QStringLiteral("SAAT"), DateText::toSqlTime(e.SAAT)},
        {QStringLiteral("HASTA_SAT"), e.HASTA_SAT},
        {QStringLiteral("FATURALI"), e.FATURALI},
        {QStringLiteral("FATURA_TIPI"), billed ? QVariant(e.FATURA_TIPI) : QVariant()},
        {QStringLiteral("FATURA_FIYATI"), billed ? QVariant(e.FATURA_FIYATI.units()) : QVariant()},
        {QStringLiteral("FATURA_HIZMET_NO"), billed ? QVariant(e.FATURA_HIZMET_NO) : QVariant()},
        {QStringLiteral("PROTOKOL_NO"), e.PROTOKOL_NO},
        {QStringLiteral("KONTROL"), e.KONTROL},
        {QStringLiteral("Gebelik"), e.Gebelik}};
    return m_db.insert(QStringLiteral("MUAYENE_TAKIP"), fields);
}

// Every record carrying this protocol number changes, whichever patient it names.
int ExaminationRepository::updateVisit(const QString &protocolNo, const Database::Fields &fields)
{
    return m_db.update(QStringLiteral("MUAYENE_TAKIP"), fields, QStringLiteral("PROTOKOL_NO = ?"),
                       {protocolNo});
}

bool ExaminationRepository::changeService(const QString &protocolNo, const Service &service,
                                          Money amount)
{
    // The same control flag goes into the examination record and into the admission row.
    const int control = service.isControlVisit() ? 1 : 0;
    return m_db.transaction([&] {
        // Zero rows means the visit has no examination record. The Randevu update is then skipped,
        // so nothing is written.
        if (updateVisit(protocolNo, {{QStringLiteral("KONTROL"), control},
                                     {QStringLiteral("FATURA_FIYATI"), amount.units()},
                                     {QStringLiteral("FATURA_TIPI"), service.HIZMETIN_TANIMI},
                                     {QStringLiteral("FATURA_HIZMET_NO"), service.HIZMET_NO}}) == 0)
            return false;
        // Only islem and KONTROL change in the admission row. Its row count is not checked.
        m_db.update(QStringLiteral("Randevu"),
                    {{QStringLiteral("islem"), service.HIZMETIN_TANIMI},
                     {QStringLiteral("KONTROL"), control}},
                    QStringLiteral("PROTOKOL_NO = ?"), {protocolNo});
        return true;
    });
}

// The patient number is bound as decimal text, for example 42 becomes "42", to match MusteriNo.
bool ExaminationRepository::hasPrescription(qint64 patientNo, const QString &protocolNo) const
{
    return m_db
        .scalar(QStringLiteral("SELECT 1 FROM ANA_Receteler WHERE MusteriNo = ? AND PROTOKOL_NO = "
                               "? LIMIT 1"),
                {QString::number(patientNo), protocolNo})
        .isValid();
}

ExaminationRepository::Removal
ExaminationRepository::removeExamination(const Examination &examination, bool withEpicrisis)
{
    return m_db.transaction([&] {
        // Read again inside the transaction. The checks below use the stored row, not the caller's
        // copy.
        const std::optional<Examination> stored = find(examination.MUAYENE_NO);
        if (!stored)
            return Removal::Gone;
        // A changed protocol or patient means the number now names another visit, so nothing is
        // deleted.
        if (stored->PROTOKOL_NO != examination.PROTOKOL_NO ||
            stored->HASTA_NO != examination.HASTA_NO)
            return Removal::Renumbered;
        if (hasPrescription(stored->HASTA_NO, stored->PROTOKOL_NO))
            return Removal::HasPrescription;
        // What stays keeps the number taken: no other visit is given a number a record carries.
        for (const VisitTable &table : visitTables()) {
            // Only Record tables are cleared. Kept tables are always skipped, and Asked tables
            // (the epicrisis) are skipped unless withEpicrisis.
            if (table.kind != VisitTable::Kind::Record ||
                table.onRemoval == VisitTable::OnRemoval::Kept ||
                (table.onRemoval == VisitTable::OnRemoval::Asked && !withEpicrisis))
                continue;
            const VisitTable::PatientColumn patient = table.patientNoColumn();
            // The table and column names come from visitTables() and are quoted into the SQL. A
            // text patient column gets "42", a numeric one gets 42.
            m_db.exec(QStringLiteral("DELETE FROM \"%1\" WHERE \"%2\" = ? AND PROTOKOL_NO = ?")
                          .arg(QLatin1String(table.name), QLatin1String(patient.name)),
                      {patient.value == VisitTable::Value::PatientNoText
                           ? QVariant(QString::number(stored->HASTA_NO))
                           : QVariant(stored->HASTA_NO),
                       stored->PROTOKOL_NO});
        }
        // The examination row is deleted last, after its dependent visit rows, and by the stored
        // record's number.
        m_db.exec(QStringLiteral("DELETE FROM MUAYENE_TAKIP WHERE MUAYENE_NO = ?"),
                  {stored->MUAYENE_NO});
        return Removal::Removed;
    });
}
