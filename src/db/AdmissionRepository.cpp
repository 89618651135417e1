/*
 * Turns Randevu rows into Admission values and builds the queries the admission screens run.
 * Single rows are read with admissionFrom, which fetches columns by name, so it fits any SELECT
 * that returns them. Existence checks run "SELECT 1 … LIMIT 1" and read a valid scalar as a hit.
 * worklistQuery and waitingQuery only build a SqlStatement of SQL and parameters; the caller runs
 * it and reads the columns in ListColumn order. Status writes set the Sonuc word and the Kabul
 * code together, and removeUnexamined does its checks and its delete inside one transaction.
 */
#include "AdmissionRepository.h"

#include "core/DateText.h"
#include "db/Database.h"

#include <QSqlQuery>
#include <QSqlRecord>

namespace {

// The query must already sit on a row (next() returned true). Dates go through the DateText
// converters, so the Tarih, Saat and Kayit text is parsed the same way insert writes it.
Admission admissionFrom(const QSqlQuery &query)
{
    const QSqlRecord r = query.record();
    Admission admission;
    admission.no = r.value(QStringLiteral("no")).toLongLong();
    admission.sira = r.value(QStringLiteral("sira")).toLongLong();
    admission.TCNo = r.value(QStringLiteral("TCNo")).toString();
    admission.DosyaNo = r.value(QStringLiteral("DosyaNo")).toString();
    admission.islem = r.value(QStringLiteral("islem")).toString();
    admission.Tarih = DateText::fromSqlDate(r.value(QStringLiteral("Tarih")));
    admission.Saat = DateText::fromSqlTime(r.value(QStringLiteral("Saat")));
    admission.Kayit = DateText::fromSqlStamp(r.value(QStringLiteral("Kayit")));
    admission.MusteriNo = r.value(QStringLiteral("MusteriNo")).toLongLong();
    admission.Sonuc = r.value(QStringLiteral("Sonuc")).toString();
    admission.NOT = r.value(QStringLiteral("NOT")).toString();
    admission.Kabul = r.value(QStringLiteral("Kabul")).toString();
    admission.AdiSoyadi = r.value(QStringLiteral("AdiSoyadi")).toString();
    admission.HastaYasi = r.value(QStringLiteral("HastaYasi")).toString();
    admission.FATURALI = r.value(QStringLiteral("FATURALI")).toLongLong();
    admission.PROTOKOL_NO = r.value(QStringLiteral("PROTOKOL_NO")).toString();
    admission.KONTROL = r.value(QStringLiteral("KONTROL")).toLongLong();
    // The struct's default of 1 is overwritten here. A NULL column becomes 0 through
    // QVariant::toLongLong.
    admission.Gebelik = r.value(QStringLiteral("Gebelik")).toLongLong();
    return admission;
}

// The admission lists' columns (AdmissionRepository::ListColumn).
const QString listSelect =
    QStringLiteral("SELECT no, Sonuc, sira, AdiSoyadi, HastaYasi, TCNo, %1 AS Tarih, KONTROL, "
                   "islem, Kabul FROM Randevu")
        .arg(DateText::sqlDateTextOf(QStringLiteral("Randevu.Tarih")));

} // namespace

// Needs all three conditions: same day, same TCNo, and Sonuc still the "Bekliyor" word. Kabul is
// not looked at.
bool AdmissionRepository::waitsOn(const QDate &day, const QString &tcNo) const
{
    return m_db
        .scalar(QStringLiteral("SELECT 1 FROM Randevu WHERE Tarih = ? AND TCNo = ? AND Sonuc = ? "
                               "LIMIT 1"),
                {DateText::toSqlDate(day), tcNo, Admission::Waiting})
        .isValid();
}

// Any status counts, cancelled and not-come rows included, and so do rows dated after day.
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

// Counts every row of the day, cancelled ones included. waitingCountOn narrows the same count to
// Kabul '0'.
int AdmissionRepository::countOn(const QDate &day) const
{
    return m_db
        .scalar(QStringLiteral("SELECT count(*) FROM Randevu WHERE Tarih = ?"),
                {DateText::toSqlDate(day)})
        .toInt();
}

bool AdmissionRepository::anyExamination() const
{
    return m_db.scalar(QStringLiteral("SELECT 1 FROM MUAYENE_TAKIP LIMIT 1")).isValid();
}

// no is not written; the table assigns it, and the value m_db.insert returns is passed on.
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

std::optional<Admission> AdmissionRepository::findByNo(qint64 no) const
{
    QSqlQuery query = m_db.exec(QStringLiteral("SELECT * FROM Randevu WHERE no = ?"), {no});
    if (!query.next()) {
        // next() is false both at the end of the rows and on a failed read, so the query is handed
        // to Database::checkEnd before absence is reported.
        Database::checkEnd(query);
        return std::nullopt;
    }
    return admissionFrom(query);
}

// Goes by the Kabul code '0', not by the Sonuc word that waitsOn uses.
int AdmissionRepository::waitingCountOn(const QDate &day) const
{
    return m_db
        .scalar(QStringLiteral("SELECT count(*) FROM Randevu WHERE Tarih = ? AND Kabul = '0'"),
                {DateText::toSqlDate(day)})
        .toInt();
}

// Example: view Waiting, no day, billedOnly set gives "Tarih = ? AND Kabul = '0'" with today and
// order "Kabul, sira, no", with no FATURALI condition. The same filter with a day picked gives
// "Tarih = ? AND FATURALI = 0".
SqlStatement AdmissionRepository::worklistQuery(const WorklistFilter &filter,
                                                const QDate &today) const
{
    using View = WorklistFilter::View;
    QStringList conditions;
    QVariantList params;
    // A picked day drops the Waiting view's Kabul condition, so billed-only hiding applies then
    // even though the view is Waiting.
    const bool hidesUnbilled = filter.billedOnly && (filter.day || filter.view != View::Waiting);
    if (filter.day) {
        conditions << QStringLiteral("Tarih = ?");
        params << DateText::toSqlDate(*filter.day);
    } else if (filter.view == View::LastTenDays) {
        conditions << QStringLiteral("Tarih >= ?");
        // Tarih >= today-10 takes eleven days counting today, plus any row dated later.
        params << DateText::toSqlDate(today.addDays(-10));
    } else {
        conditions << QStringLiteral("Tarih = ?");
        params << DateText::toSqlDate(today);
        // View::All adds no Kabul condition, so every status of today is listed.
        if (filter.view == View::Waiting)
            conditions << QStringLiteral("Kabul = '0'");
        else if (filter.view == View::Examined)
            conditions << QStringLiteral("Kabul = '1'");
    }
    // markExamined stores the unbilled marker in FATURALI; only rows whose value is 0 stay visible
    // here.
    if (hidesUnbilled)
        conditions << QStringLiteral("FATURALI = 0");
    // Each value is appended right after its placeholder, so params stay in the order the ?s
    // appear.
    if (!filter.name.isEmpty()) {
        conditions << QStringLiteral("trcontains(AdiSoyadi, ?)");
        params << filter.name;
    }
    if (!filter.tcNo.isEmpty()) {
        conditions << QStringLiteral("trcontains(TCNo, ?)");
        params << filter.tcNo;
    }
    // The unary plus keeps SQLite from walking the whole table backwards in row order to
    // save a sort: the ten days' rows come from the date index and are sorted afterwards.
    const QString order = !filter.day && filter.view == View::LastTenDays
                              ? QStringLiteral("+no DESC")
                              : QStringLiteral("Kabul, sira, no");
    // Only condition text and the order clause are spliced in; every value travels as a bound
    // parameter.
    return SqlStatement{listSelect + QStringLiteral(" WHERE %1 ORDER BY %2")
                                         .arg(conditions.join(QStringLiteral(" AND ")), order),
                        params};
}

SqlStatement AdmissionRepository::waitingQuery() const
{
    // Has no date condition, so waiting rows from earlier days also appear, newest no first.
    return SqlStatement{listSelect + QStringLiteral(" WHERE Kabul = '0' ORDER BY no DESC"), {}};
}

void AdmissionRepository::markExamined(qint64 no, qint64 unbilledMarker)
{
    m_db.update(QStringLiteral("Randevu"),
                {{QStringLiteral("Sonuc"), Admission::Done},
                 {QStringLiteral("Kabul"), QStringLiteral("1")},
                 {QStringLiteral("FATURALI"), unbilledMarker}},
                QStringLiteral("no = ?"), {no});
}

// Returns true when at least one row was updated.
bool AdmissionRepository::setStatus(qint64 no, const QString &sonuc, const QString &kabul)
{
    return m_db.update(QStringLiteral("Randevu"),
                       {{QStringLiteral("Sonuc"), sonuc}, {QStringLiteral("Kabul"), kabul}},
                       QStringLiteral("no = ?"), {no}) > 0;
}

// Joins through PROTOKOL_NO. For a missing admission the subquery gives NULL, "= NULL" matches
// nothing, and the result is false.
bool AdmissionRepository::isExamined(qint64 no) const
{
    return m_db
        .scalar(QStringLiteral("SELECT 1 FROM MUAYENE_TAKIP WHERE PROTOKOL_NO = (SELECT "
                               "PROTOKOL_NO FROM Randevu WHERE no = ?) LIMIT 1"),
                {no})
        .isValid();
}

// Missing is tested before Examined. Otherwise a missing row would pass isExamined as false, and
// the delete would report Removed for nothing.
AdmissionRepository::Removal AdmissionRepository::removeUnexamined(qint64 no)
{
    return m_db.transaction([&] {
        if (!m_db.scalar(QStringLiteral("SELECT 1 FROM Randevu WHERE no = ?"), {no}).isValid())
            return Removal::Missing;
        // isExamined runs inside the same transaction, so the check and the delete see the same
        // state.
        if (isExamined(no))
            return Removal::Examined;
        m_db.exec(QStringLiteral("DELETE FROM Randevu WHERE no = ?"), {no});
        return Removal::Removed;
    });
}
