#pragma once

#include <QList>
#include <QString>

#include <functional>

class Database;

// The changes of the clinic database's schema since its first version, in order. A database
// of an older version is brought up to date when it is opened: every step it lacks runs, and the
// version moves with it, all in one transaction (a step that fails leaves the file as it was).
namespace Migrations {

struct Step
{
    int version; // the version the database has after this step
    QString name;
    std::function<void(Database &)> run;
};

const QList<Step> &steps();
// The version of a database that has every step.
int latestVersion();

// Brings db up to the last of steps. Throws DatabaseError; nothing is changed then.
void migrate(Database &db, const QList<Step> &steps = Migrations::steps());

// Changes the declared type of columns of table (rebuilding it: SQLite cannot alter a column),
// keeping every row, its row numbers, the table's indexes and triggers and its AUTOINCREMENT
// counter.
void retypeColumns(Database &db, const QString &table, const QStringList &columns,
                   const QString &type);

} // namespace Migrations
