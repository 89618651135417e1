#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <functional>

class Database;

// Moves a clinic up to a database server: every row of every table of a clinic database,
// with its own keys, into a database that holds nothing yet, the auto numbers set to follow the
// copied ones, all in one transaction; then both sides are counted and checksummed table by
// table and must agree.
namespace ClinicCopy {

// What one table holds, on one side.
struct TableSum
{
    QString table; // as the target names it
    qint64 rows = 0;
    QByteArray checksum; // hex; the same rows in any order give the same sum

    bool operator==(const TableSum &) const = default;
};

// Copies source into target, an open, new clinic database (made by Database::createOnServer,
// in whose transaction this runs) whose starter rows are replaced. Returns the sums of the
// target's tables, checked against the source's. Throws DatabaseError: nothing is kept on the
// target then. progress, when given, hears each table's name before it is copied.
QList<TableSum> copy(Database &source, Database &target,
                     const std::function<void(const QString &table)> &progress = {});

// The sum of a table's rows over columns: their count and an order-free checksum of the values.
TableSum sum(const Database &db, const QString &table, const QStringList &columns);

} // namespace ClinicCopy
