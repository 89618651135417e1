#pragma once

#include <QSqlQuery>
#include <QString>
#include <QVariantList>

class Database;

// Appends many rows to one table through a single prepared statement, for filling a clinic
// database in bulk. columns names the columns, separated by blanks; values come in that order.
class RowWriter
{
public:
    RowWriter(Database &db, const QString &table, const QString &columns);

    // Writes one row and returns its row number. Throws DatabaseError.
    qint64 write(const QVariantList &values);

private:
    QSqlQuery m_query;
    qsizetype m_columnCount;
};
