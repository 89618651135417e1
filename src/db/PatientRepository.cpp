/*
 * Reads and writes the patient registry table Hastalar and builds the SQL for the patient lists.
 * The textColumns table pairs column names with Patient member pointers. It drives both reading a
 * row (patientFrom) and writing one (editableFields), so a text column added there is read and
 * written alike. listing builds the statement shared by listQuery and reportQuery. When the
 * searched column is indexed and a lookup succeeds, it uses a SearchIndex as the row source.
 * updateWithIdentity rewrites the patient and copies the name and T.C. number into MUAYENE_TAKIP
 * and Randevu inside one transaction.
 */
#include "PatientRepository.h"

#include "core/DateText.h"
#include "db/Database.h"
#include "db/SearchIndex.h"

#include <QSqlRecord>

namespace {

// name is plain text converted with fromLatin1 wherever it is used, so entries must stay within
// Latin-1, e.g. "E-Mail" but not a Turkish letter.
struct TextColumn
{
    const char *name;
    QString Patient::*member;
};

// The text columns, written and read the same way.
const TextColumn textColumns[] = {
    {"Adi", &Patient::Adi},
    {"Soyadi", &Patient::Soyadi},
    {"BabaAdi", &Patient::BabaAdi},
    {"AnneAdi", &Patient::AnneAdi},
    {"Telefon", &Patient::Telefon},
    {"Adres", &Patient::Adres},
    {"Telefon2", &Patient::Telefon2},
    {"Cinsiyet", &Patient::Cinsiyet},
    {"E-Mail", &Patient::EMail},
    {"KanGrubu", &Patient::KanGrubu},
    {"Sigara", &Patient::Sigara},
    {"Alkol", &Patient::Alkol},
    {"Boy", &Patient::Boy},
    {"Kilo", &Patient::Kilo},
    {"Alerji", &Patient::Alerji},
    {"HepatitB", &Patient::HepatitB},
    {"HIV", &Patient::HIV},
    {"Diyabet", &Patient::Diyabet},
    {"AileviHastaliklar", &Patient::AileviHastaliklar},
    {"GecirmisOlduguHastaliklar", &Patient::GecirmisOlduguHastaliklar},
    {"GecirmisOlduguAmeliyatlar", &Patient::GecirmisOlduguAmeliyatlar},
    {"KullandigiIlaclar", &Patient::KullandigiIlaclar},
    {"NeredenDuydun", &Patient::NeredenDuydun},
    {"NOT", &Patient::NOT},
    {"Meslek", &Patient::Meslek},
    {"Gebelik", &Patient::Gebelik},
    {"MedeniHali", &Patient::MedeniHali},
    {"TCNo", &Patient::TCNo},
    {"HASTA_G", &Patient::HASTA_G},
    {"HASTA_P", &Patient::HASTA_P},
    {"HASTA_O", &Patient::HASTA_O},
    {"HASTA_Y", &Patient::HASTA_Y},
    {"HASTA_DC", &Patient::HASTA_DC},
    {"HASTA_A", &Patient::HASTA_A},
    {"HASTA_EXU", &Patient::HASTA_EXU},
    {"HASTA_TA", &Patient::HASTA_TA},
    {"ES_KANGRUBU", &Patient::ES_KANGRUBU},
    {"ES_MESLEK", &Patient::ES_MESLEK},
};

// Columns are looked up by name, not position, so this works with SELECT * whatever order the
// table's columns are in. A value missing from the record reads as an empty string or zero.
Patient patientFrom(const QSqlQuery &query)
{
    const QSqlRecord record = query.record();
    Patient patient;
    patient.no = record.value(QStringLiteral("no")).toLongLong();
    for (const TextColumn &column : textColumns)
        patient.*column.member = record.value(QString::fromLatin1(column.name)).toString();
    patient.DogumTarihi = DateText::fromSqlDate(record.value(QStringLiteral("DogumTarihi")));
    patient.GebelikTarihi = DateText::fromSqlDate(record.value(QStringLiteral("GebelikTarihi")));
    patient.DosyaNo = record.value(QStringLiteral("DosyaNo")).toLongLong();
    patient.Kayit = DateText::fromSqlStamp(record.value(QStringLiteral("Kayit")));
    // BEKLEYENODEME is read here, but editableFields never writes it.
    patient.BEKLEYENODEME =
        Money::fromUnits(record.value(QStringLiteral("BEKLEYENODEME")).toLongLong());
    return patient;
}

// Every enumerator returns, so Q_UNREACHABLE marks an out-of-range value that was cast into the
// enum.
QString searchedColumn(PatientRepository::SearchColumn column)
{
    switch (column) {
    case PatientRepository::SearchColumn::Adi:
        return QStringLiteral("Adi");
    case PatientRepository::SearchColumn::Soyadi:
        return QStringLiteral("Soyadi");
    case PatientRepository::SearchColumn::TCNo:
        return QStringLiteral("TCNo");
    case PatientRepository::SearchColumn::Telefon:
        return QStringLiteral("Telefon");
    case PatientRepository::SearchColumn::DosyaNo:
        return QStringLiteral("DosyaNo");
    case PatientRepository::SearchColumn::No:
        return QStringLiteral("no");
    }
    Q_UNREACHABLE();
}

// Whether the search index holds the column.
bool indexed(PatientRepository::SearchColumn column)
{
    using Column = PatientRepository::SearchColumn;
    // Telefon and No are not indexed, so a search on them always scans Hastalar with trcontains.
    return column == Column::Adi || column == Column::Soyadi || column == Column::TCNo ||
           column == Column::DosyaNo;
}

// The columns the registry writes, for insert and update alike.
Database::Fields editableFields(const Patient &patient)
{
    // Leaves out no, Kayit and BEKLEYENODEME. insert adds Kayit itself, so an update keeps the
    // registration stamp it was created with.
    Database::Fields fields;
    for (const TextColumn &column : textColumns)
        fields.append({QString::fromLatin1(column.name), patient.*column.member});
    fields.append({QStringLiteral("DogumTarihi"), DateText::toSqlDate(patient.DogumTarihi)});
    fields.append({QStringLiteral("GebelikTarihi"), DateText::toSqlDate(patient.GebelikTarihi)});
    fields.append({QStringLiteral("DosyaNo"), patient.DosyaNo});
    return fields;
}

} // namespace

// where is pasted into the SQL text and must carry exactly one ? for value. ORDER BY no LIMIT 1
// picks the lowest number when several rows match, e.g. two patients sharing a TCNo.
std::optional<Patient> PatientRepository::findOne(const QString &where, const QVariant &value) const
{
    QSqlQuery query = m_db.exec(
        QStringLiteral("SELECT * FROM \"Hastalar\" WHERE %1 ORDER BY \"no\" LIMIT 1").arg(where),
        {value});
    if (!query.next()) {
        Database::checkEnd(query);
        return std::nullopt;
    }
    return patientFrom(query);
}

std::optional<Patient> PatientRepository::findByNo(qint64 no) const
{
    return findOne(QStringLiteral("\"no\" = ?"), no);
}

std::optional<Patient> PatientRepository::findByTc(const QString &tcNo) const
{
    // When a T.C. number is shared, the patient with the lowest number is returned.
    return findOne(QStringLiteral("\"TCNo\" = ?"), tcNo);
}

qint64 PatientRepository::insert(const Patient &patient)
{
    Database::Fields fields = editableFields(patient);
    fields.append({QStringLiteral("Kayit"), DateText::toSqlStamp(patient.Kayit)});
    return m_db.insert(QStringLiteral("Hastalar"), fields);
}

void PatientRepository::updateWithIdentity(const Patient &patient)
{
    // All three updates run inside one m_db.transaction call, so the examinations and admissions
    // are written together with the patient row.
    m_db.transaction([&] {
        m_db.update(QStringLiteral("Hastalar"), editableFields(patient), QStringLiteral("no = ?"),
                    {patient.no});
        m_db.update(QStringLiteral("MUAYENE_TAKIP"),
                    {{QStringLiteral("HASTA_ADI"), patient.Adi},
                     {QStringLiteral("HASTA_SOYADI"), patient.Soyadi},
                     {QStringLiteral("HASTA_TC"), patient.TCNo}},
                    QStringLiteral("HASTA_NO = ?"), {patient.no});
        // Randevu keeps the name and surname as one column, so it is written from fullName.
        m_db.update(QStringLiteral("Randevu"),
                    {{QStringLiteral("AdiSoyadi"), patient.fullName()},
                     {QStringLiteral("TCNo"), patient.TCNo}},
                    QStringLiteral("MusteriNo = ?"), {patient.no});
    });
}

void PatientRepository::setFileNumber(qint64 no, qint64 fileNumber)
{
    m_db.update(QStringLiteral("Hastalar"), {{QStringLiteral("DosyaNo"), fileNumber}},
                QStringLiteral("no = ?"), {no});
}

// The column names in fields are used as the caller gives them.
void PatientRepository::update(qint64 no, const QList<std::pair<QString, QVariant>> &fields)
{
    m_db.update(QStringLiteral("Hastalar"), fields, QStringLiteral("no = ?"), {no});
}

void PatientRepository::remove(qint64 no)
{
    // hasAdmissions is not consulted here; the row is deleted whatever admissions refer to it.
    m_db.exec(QStringLiteral("DELETE FROM Hastalar WHERE no = ?"), {no});
}

// If patients numbered up to 120 were given and 120 was later deleted, lastKey still gives 120 and
// the next patient gets 121.
qint64 PatientRepository::nextNo() const
{
    // Row numbers are never reused, so the next one follows the highest ever given.
    return m_db.dialect().lastKey(m_db, QStringLiteral("Hastalar")) + 1;
}

bool PatientRepository::hasAdmissions(qint64 no) const
{
    // LIMIT 1 stops at the first admission found. With no row, the result is not valid and this
    // returns false.
    return m_db.scalar(QStringLiteral("SELECT 1 FROM Randevu WHERE MusteriNo = ? LIMIT 1"), {no})
        .isValid();
}

SqlStatement PatientRepository::listQuery(SearchColumn column, const QString &text,
                                          ListOrder order) const
{
    // DogumTarihi is replaced by its text form under the same alias, so the list shows
    // "dd.MM.yyyy" while reportQuery returns the stored form.
    return listing(
        QStringLiteral("\"no\", \"Adi\", \"Soyadi\", \"TCNo\", \"AnneAdi\", \"BabaAdi\", "
                       "\"Telefon\", \"Boy\", \"Kilo\", \"KanGrubu\", \"Adres\", %1 AS "
                       "\"DogumTarihi\", \"DosyaNo\"")
            .arg(DateText::sqlDateTextOf(QStringLiteral("\"DogumTarihi\""))),
        column, text, order);
}

SqlStatement PatientRepository::reportQuery(SearchColumn column, const QString &text,
                                            ListOrder order) const
{
    // PatientAccounts::patients reads these columns by position, so their order here must not
    // change.
    return listing(QStringLiteral("\"no\", \"Adi\", \"Soyadi\", \"TCNo\", \"DogumTarihi\", "
                                  "\"Meslek\", \"Telefon\", \"Adres\", \"BEKLEYENODEME\""),
                   column, text, order);
}

SqlStatement PatientRepository::listing(const QString &columns, SearchColumn column,
                                        const QString &text, ListOrder order) const
{
    const QString select = QStringLiteral("SELECT %1 FROM ").arg(columns);
    // With no search text there is no WHERE and no params. NewestFirst sorts by number,
    // descending; LatestRegisteredFirst sorts by Kayit, descending.
    if (text.isEmpty())
        return SqlStatement{select + (order == ListOrder::NewestFirst
                                          ? QStringLiteral("\"Hastalar\" ORDER BY \"no\" DESC")
                                          : QStringLiteral("\"Hastalar\" ORDER BY \"Kayit\" DESC")),
                            {}};
    QString source = QStringLiteral("\"Hastalar\"");
    // A search by number lists the highest numbers first; every other search lists ascending by
    // number.
    QString sorting = column == SearchColumn::No ? QStringLiteral(" ORDER BY \"no\" DESC")
                                                 : QStringLiteral(" ORDER BY \"no\"");
    QVariantList params;
    // If the column is not indexed, or lookup returns nothing, source and sorting keep their plain
    // Hastalar values and params holds only the text.
    if (indexed(column)) {
        if (const std::optional<SearchIndex> index =
                SearchIndex::lookup(m_db, QStringLiteral("Hastalar"), QStringLiteral("no"),
                                    searchedColumn(column), text)) {
            // The index names its rows in the order of their numbers, the list's order: a
            // screenful is read as soon as it is found, with nothing to sort.
            source = index->source();
            sorting = QStringLiteral(" ORDER BY found");
            // The phrase goes first because the source's placeholder comes before the WHERE
            // clause's. For an Adi search of "ay" through the index, params are [phrase, "ay"];
            // for a Telefon search they are just ["ay"].
            params << index->phrase();
        }
    }
    // The text is matched with trcontains even when the index supplied the rows, so the WHERE
    // clause still decides which rows are listed.
    params << text;
    return SqlStatement{
        select + source +
            QStringLiteral(" WHERE trcontains(\"%1\", ?)").arg(searchedColumn(column)) + sorting,
        params};
}
