#pragma once

#include "core/Money.h"
#include "db/SqlStatement.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

class Database;

// A member of the clinic's staff. The T.C., SGK and tax numbers are personal data: they go to
// this register's screen and reports only, never into a log.
struct StaffMember
{
    qint64 no = 0;
    QString AdiSoyadi;
    QString tel1;
    QString tel2;
    QString mail;
    QString adres;
    QString adres2;
    QString cinsiyet;
    QDate DogumTarihi;
    QString TcNo;
    QString SGKno;
    QString VergiNo;
    QString CalismaSaatleri;
    QString OdemeAraligi;
    QDate BaslamaTarihi;
    QDate KayitTarihi;
    QString Kayiteden;
    QString KayitedenNo;
};

// A salary payment to a member of staff; an amount left empty is none.
struct StaffPayment
{
    qint64 no = 0;
    QString PersonelAdi;
    QString PersonelNo;
    QString OdemeTuru;
    QDate OdenenTarih;
    QString HesapNo;
    std::optional<Money> ToplamTutar;
    std::optional<Money> Vergi;
    std::optional<Money> NetOdenen;
    QString Not;
    QDate KayitTarihi;
    QString Kayiteden;
    QString KayitedenNo;
};

// A document kept for a member of staff: the copy in the clinic folder and where it came from.
struct StaffDocument
{
    qint64 no = 0;
    QString CalisanAdi;
    QString CalisanNo;
    QString DosyaAdi;
    QString DosyaAciklamasi;
    QDate DosyaTarihi;
    QString DosyaKonumu;
    QString DosyaKonumu2;
};

// The staff register (Personel), the salary payments (PersonelOdemeler) and the staff
// documents (PersonelDosyalari). Their dates are kept as "dd.MM.yyyy" texts, as the clinic has
// always kept them; date ranges over them compare dates. Deleting a member leaves the
// member's payments and documents in place.
class StaffRepository
{
public:
    enum class Register
    {
        Members,
        Payments,
        Documents
    };

    // What a register's list shows: the rows whose name (the member's name; for documents the
    // member's or, with byDocumentName, the document's) contains namePart, dated from from to
    // to (the start, payment or document date).
    struct Filter
    {
        QString namePart;
        bool byDocumentName = false;
        std::optional<QDate> from;
        std::optional<QDate> to;
    };

    explicit StaffRepository(Database &db)
        : m_db(db)
    {
    }

    // The list columns of each register, in listing() order; the row's no comes last.
    static QStringList listColumns(Register which);

    qint64 addMember(const StaffMember &member);
    qint64 addPayment(const StaffPayment &payment);
    qint64 addDocument(const StaffDocument &document);
    void remove(Register which, qint64 no);

    SqlStatement listing(Register which, const Filter &filter) const;
    QList<StaffMember> members(const Filter &filter) const;
    QList<StaffPayment> payments(const Filter &filter) const;

    // Every member's name once, in alphabetical order.
    QStringList memberNames() const;
    // The no of the first member of that name; none when nobody has it.
    std::optional<qint64> memberNo(const QString &name) const;

private:
    Database &m_db;
};
