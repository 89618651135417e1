#pragma once

#include "core/Money.h"
#include "db/SqlStatement.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QTime>

#include <optional>

class Database;

// One of the clinic's running costs.
struct Expense
{
    qint64 Kimlik = 0;
    QDate Tarih;
    QTime DetayliTarih;
    Money Miktar;
    QString GiderAdi;
    QString GiderAciklamasi;
    QString GrupAdi;
    std::optional<qint64> GrupNo; // none for an expense of no group
    QString KullaniciTuru;
    QString KullaniciAdi;
};

// A heading the expenses are grouped under.
struct ExpenseGroup
{
    qint64 no = 0;
    QString GrupAdi;
};

// The clinic's expenses (MasrafGiderler) and their groups (MasrafGruplari). Deleting a group
// leaves the expenses that name it as they are.
class ExpenseRepository
{
public:
    // Which expenses a list shows: those dated from from to to (each bound optional), of one
    // group when groupNo is set.
    struct Filter
    {
        std::optional<QDate> from;
        std::optional<QDate> to;
        std::optional<qint64> groupNo;
    };

    // Columns of listing(), in order.
    enum Column
    {
        Tarih,
        GiderAdi,
        GiderAciklamasi,
        GrupAdi,
        Miktar,
        Kimlik
    };

    explicit ExpenseRepository(Database &db)
        : m_db(db)
    {
    }

    // Stores an expense; returns its Kimlik. Throws DatabaseError.
    qint64 add(const Expense &expense);
    void remove(qint64 kimlik);
    // The filtered expenses, newest first.
    SqlStatement listing(const Filter &filter) const;
    QList<Expense> expenses(const Filter &filter) const;
    Money sum(const Filter &filter) const;

    // Every group in the order they were added.
    QList<ExpenseGroup> groups() const;
    // The groups whose name contains namePart (every group for an empty one), by name; the
    // columns are no and GrupAdi.
    SqlStatement groupListing(const QString &namePart) const;
    std::optional<ExpenseGroup> groupNamed(const QString &name) const;
    // Adds a group; none when a group of that name exists already, letter case aside.
    std::optional<qint64> addGroup(const QString &name);
    // Renames a group; false when another group has that name, letter case aside.
    bool renameGroup(qint64 no, const QString &name);
    void removeGroup(qint64 no);

private:
    bool nameTaken(const QString &name, qint64 exceptNo) const;

    Database &m_db;
};
