/*
 * Reads and writes the three staff registers of the clinic database: members, payments and
 * documents. A fixed Table per register names its table, the column that the name filter and list
 * order use, the column the date filter uses, and the columns a list shows. selection() turns a
 * Filter into one parameterised SELECT. listing() hands that statement to a list model unrun,
 * while members() and payments() run it at once. Inserts go through Database::insert with every
 * column named. Dates travel as DateText text and amounts as Money units, and an absent amount is
 * stored as NULL.
 */
#include "StaffRepository.h"

#include "core/DateText.h"
#include "db/Database.h"

#include <QSqlRecord>

namespace {

using Register = StaffRepository::Register;

// One register's fixed description: the table, the name column for filtering and sorting, the date
// column for the date bounds, and the columns a list shows, in order.
struct Table
{
    QString name;
    QString nameColumn;
    QString dateColumn;
    QStringList columns;
};

const Table &tableOf(Register which)
{
    static const Table members{
        QStringLiteral("Personel"),
        QStringLiteral("AdiSoyadi"),
        QStringLiteral("BaslamaTarihi"),
        {QStringLiteral("BaslamaTarihi"), QStringLiteral("AdiSoyadi"),
         QStringLiteral("CalismaSaatleri"), QStringLiteral("OdemeAraligi"), QStringLiteral("tel1"),
         QStringLiteral("adres"), QStringLiteral("VergiNo"), QStringLiteral("SGKno"),
         QStringLiteral("TcNo"), QStringLiteral("Kayiteden"), QStringLiteral("cinsiyet"),
         QStringLiteral("DogumTarihi"), QStringLiteral("mail"), QStringLiteral("tel2"),
         QStringLiteral("adres2")}};
    // The payments list shows neither PersonelNo nor the record fields, but payments() still reads
    // them because it selects every column.
    static const Table payments{QStringLiteral("PersonelOdemeler"),
                                QStringLiteral("PersonelAdi"),
                                QStringLiteral("OdenenTarih"),
                                {QStringLiteral("PersonelAdi"), QStringLiteral("OdemeTuru"),
                                 QStringLiteral("OdenenTarih"), QStringLiteral("HesapNo"),
                                 QStringLiteral("Not"), QStringLiteral("ToplamTutar"),
                                 QStringLiteral("Vergi"), QStringLiteral("NetOdenen")}};
    static const Table documents{QStringLiteral("PersonelDosyalari"),
                                 QStringLiteral("CalisanAdi"),
                                 QStringLiteral("DosyaTarihi"),
                                 {QStringLiteral("DosyaTarihi"), QStringLiteral("CalisanAdi"),
                                  QStringLiteral("DosyaAdi"), QStringLiteral("DosyaAciklamasi"),
                                  QStringLiteral("DosyaKonumu")}};
    // Documents leaves the switch and shares the final return, so any value not matched above also
    // gets the documents table.
    switch (which) {
    case Register::Members:
        return members;
    case Register::Payments:
        return payments;
    case Register::Documents:
        break;
    }
    return documents;
}

// Wrapping names in double quotes keeps mixed-case names as written, rather than letting them be
// folded as an unquoted name is.
QString quoted(const QString &column)
{
    return u'"' + column + u'"';
}

// The rows of a register a filter keeps, in the list's order.
SqlStatement selection(Register which, const StaffRepository::Filter &filter,
                       const QString &columns)
{
    const Table &table = tableOf(which);
    // byDocumentName matters only for the documents register. There the name filter and the order
    // use the file name DosyaAdi instead of the employee's name, and the other registers ignore
    // it.
    const QString nameColumn = filter.byDocumentName && which == Register::Documents
                                   ? QStringLiteral("DosyaAdi")
                                   : table.nameColumn;
    QStringList conditions;
    QVariantList params;
    // An empty namePart adds no condition. Otherwise trcontains matches the part anywhere in the
    // name, ignoring Turkish letter case, so "şah" finds "ŞAHİN".
    if (!filter.namePart.isEmpty()) {
        conditions << QStringLiteral("trcontains(%1, ?)").arg(quoted(nameColumn));
        params << filter.namePart;
    }
    // The stored date text goes through DateText::sqlDateOfText and is compared with bounds given
    // in DateText::toSqlDate form. Each bound is optional and inclusive.
    const QString date = DateText::sqlDateOfText(quoted(table.dateColumn));
    if (filter.from) {
        conditions << date + QStringLiteral(" >= ?");
        params << DateText::toSqlDate(*filter.from);
    }
    if (filter.to) {
        conditions << date + QStringLiteral(" <= ?");
        params << DateText::toSqlDate(*filter.to);
    }
    // With no conditions the WHERE clause is left out and every row of the register is selected.
    const QString where =
        conditions.isEmpty() ? QString()
                             : QStringLiteral(" WHERE ") + conditions.join(QStringLiteral(" AND "));
    // Rows sharing a name are further ordered by no, so their order stays fixed from one run of
    // the statement to the next.
    return {QStringLiteral("SELECT %1 FROM %2%3 ORDER BY %4 COLLATE TURKCE, no")
                .arg(columns, quoted(table.name), where, quoted(nameColumn)),
            params};
}

// Dates are written as DateText text, the form dateOf() parses back.
QVariant dateText(const QDate &date)
{
    return DateText::toText(date);
}

QDate dateOf(const QSqlRecord &record, const QString &column)
{
    return DateText::fromText(record.value(column).toString());
}

// An amount is stored as its integer units. A missing amount becomes NULL rather than 0, so
// amountOf() can tell a blank field from a zero one.
QVariant amount(const std::optional<Money> &money)
{
    return money ? QVariant(money->units()) : QVariant();
}

std::optional<Money> amountOf(const QSqlRecord &record, const QString &column)
{
    const QVariant stored = record.value(column);
    if (stored.isNull())
        return std::nullopt;
    return Money::fromUnits(stored.toLongLong());
}

} // namespace

// These are the columns and order that listing() selects, without the no it appends last.
QStringList StaffRepository::listColumns(Register which)
{
    return tableOf(which).columns;
}

// Returns the key Database::insert gives the new row, and the no field itself is not written.
qint64 StaffRepository::addMember(const StaffMember &m)
{
    return m_db.insert(QStringLiteral("Personel"),
                       {{QStringLiteral("AdiSoyadi"), m.AdiSoyadi},
                        {QStringLiteral("tel1"), m.tel1},
                        {QStringLiteral("tel2"), m.tel2},
                        {QStringLiteral("mail"), m.mail},
                        {QStringLiteral("adres"), m.adres},
                        {QStringLiteral("adres2"), m.adres2},
                        {QStringLiteral("cinsiyet"), m.cinsiyet},
                        {QStringLiteral("DogumTarihi"), dateText(m.DogumTarihi)},
                        {QStringLiteral("TcNo"), m.TcNo},
                        {QStringLiteral("SGKno"), m.SGKno},
                        {QStringLiteral("VergiNo"), m.VergiNo},
                        {QStringLiteral("CalismaSaatleri"), m.CalismaSaatleri},
                        {QStringLiteral("OdemeAraligi"), m.OdemeAraligi},
                        {QStringLiteral("BaslamaTarihi"), dateText(m.BaslamaTarihi)},
                        {QStringLiteral("KayitTarihi"), dateText(m.KayitTarihi)},
                        {QStringLiteral("Kayiteden"), m.Kayiteden},
                        {QStringLiteral("KayitedenNo"), m.KayitedenNo}});
}

qint64 StaffRepository::addPayment(const StaffPayment &p)
{
    return m_db.insert(QStringLiteral("PersonelOdemeler"),
                       {{QStringLiteral("PersonelAdi"), p.PersonelAdi},
                        {QStringLiteral("PersonelNo"), p.PersonelNo},
                        {QStringLiteral("OdemeTuru"), p.OdemeTuru},
                        {QStringLiteral("OdenenTarih"), dateText(p.OdenenTarih)},
                        {QStringLiteral("HesapNo"), p.HesapNo},
                        {QStringLiteral("ToplamTutar"), amount(p.ToplamTutar)},
                        {QStringLiteral("Vergi"), amount(p.Vergi)},
                        {QStringLiteral("NetOdenen"), amount(p.NetOdenen)},
                        {QStringLiteral("Not"), p.Not},
                        {QStringLiteral("KayitTarihi"), dateText(p.KayitTarihi)},
                        {QStringLiteral("Kayiteden"), p.Kayiteden},
                        {QStringLiteral("KayitedenNo"), p.KayitedenNo}});
}

// DosyaKonumu2 is stored but, unlike DosyaKonumu, is not among the documents list's columns.
qint64 StaffRepository::addDocument(const StaffDocument &d)
{
    return m_db.insert(QStringLiteral("PersonelDosyalari"),
                       {{QStringLiteral("CalisanAdi"), d.CalisanAdi},
                        {QStringLiteral("CalisanNo"), d.CalisanNo},
                        {QStringLiteral("DosyaAdi"), d.DosyaAdi},
                        {QStringLiteral("DosyaAciklamasi"), d.DosyaAciklamasi},
                        {QStringLiteral("DosyaTarihi"), dateText(d.DosyaTarihi)},
                        {QStringLiteral("DosyaKonumu"), d.DosyaKonumu},
                        {QStringLiteral("DosyaKonumu2"), d.DosyaKonumu2}});
}

// Deletes by key in the chosen register's table, and a key with no row deletes nothing.
void StaffRepository::remove(Register which, qint64 no)
{
    m_db.exec(QStringLiteral("DELETE FROM %1 WHERE no = ?").arg(quoted(tableOf(which).name)), {no});
}

SqlStatement StaffRepository::listing(Register which, const Filter &filter) const
{
    QStringList columns;
    for (const QString &column : tableOf(which).columns)
        columns << quoted(column);
    // no comes last, so a model over this statement finds each row's key in its final column.
    columns << QStringLiteral("no");
    return selection(which, filter, columns.join(QStringLiteral(", ")));
}

QList<StaffMember> StaffRepository::members(const Filter &filter) const
{
    // Selects every column with * rather than the list's columns, so fields the list omits, such
    // as KayitTarihi and KayitedenNo, are read too. Each value is looked up by column name.
    const SqlStatement statement = selection(Register::Members, filter, QStringLiteral("*"));
    QList<StaffMember> result;
    for (const QSqlRecord &r : m_db.records(statement.sql, statement.params)) {
        StaffMember m;
        m.no = r.value(QStringLiteral("no")).toLongLong();
        const auto text = [&r](const char *column) {
            return r.value(QString::fromLatin1(column)).toString();
        };
        m.AdiSoyadi = text("AdiSoyadi");
        m.tel1 = text("tel1");
        m.tel2 = text("tel2");
        m.mail = text("mail");
        m.adres = text("adres");
        m.adres2 = text("adres2");
        m.cinsiyet = text("cinsiyet");
        m.DogumTarihi = dateOf(r, QStringLiteral("DogumTarihi"));
        m.TcNo = text("TcNo");
        m.SGKno = text("SGKno");
        m.VergiNo = text("VergiNo");
        m.CalismaSaatleri = text("CalismaSaatleri");
        m.OdemeAraligi = text("OdemeAraligi");
        m.BaslamaTarihi = dateOf(r, QStringLiteral("BaslamaTarihi"));
        m.KayitTarihi = dateOf(r, QStringLiteral("KayitTarihi"));
        m.Kayiteden = text("Kayiteden");
        m.KayitedenNo = text("KayitedenNo");
        result << m;
    }
    return result;
}

QList<StaffPayment> StaffRepository::payments(const Filter &filter) const
{
    // Uses the same filter, order and * selection as members(). ToplamTutar, Vergi and NetOdenen
    // come back as none when they are stored as NULL.
    const SqlStatement statement = selection(Register::Payments, filter, QStringLiteral("*"));
    QList<StaffPayment> result;
    for (const QSqlRecord &r : m_db.records(statement.sql, statement.params)) {
        StaffPayment p;
        const auto text = [&r](const char *column) {
            return r.value(QString::fromLatin1(column)).toString();
        };
        p.no = r.value(QStringLiteral("no")).toLongLong();
        p.PersonelAdi = text("PersonelAdi");
        p.PersonelNo = text("PersonelNo");
        p.OdemeTuru = text("OdemeTuru");
        p.OdenenTarih = dateOf(r, QStringLiteral("OdenenTarih"));
        p.HesapNo = text("HesapNo");
        p.ToplamTutar = amountOf(r, QStringLiteral("ToplamTutar"));
        p.Vergi = amountOf(r, QStringLiteral("Vergi"));
        p.NetOdenen = amountOf(r, QStringLiteral("NetOdenen"));
        p.Not = text("Not");
        p.KayitTarihi = dateOf(r, QStringLiteral("KayitTarihi"));
        p.Kayiteden = text("Kayiteden");
        p.KayitedenNo = text("KayitedenNo");
        result << p;
    }
    return result;
}

QStringList StaffRepository::memberNames() const
{
    QStringList names;
    // Returns names, not rows: GROUP BY keeps one entry per name, so two "Ali Veli" rows give one
    // entry. Blank names are left out, and the rest follow Turkish alphabetical order.
    for (const QSqlRecord &r : m_db.records(
             QStringLiteral("SELECT AdiSoyadi FROM Personel WHERE AdiSoyadi <> '' GROUP BY "
                            "AdiSoyadi ORDER BY AdiSoyadi COLLATE TURKCE")))
        names << r.value(0).toString();
    return names;
}

std::optional<qint64> StaffRepository::memberNo(const QString &name) const
{
    // The name must match exactly, and when several members share it, the row with the lowest no
    // is returned.
    const QVariant no = m_db.scalar(
        QStringLiteral("SELECT no FROM Personel WHERE AdiSoyadi = ? ORDER BY no LIMIT 1"), {name});
    // An invalid result is taken to mean no member of that name.
    if (!no.isValid())
        return std::nullopt;
    return no.toLongLong();
}
