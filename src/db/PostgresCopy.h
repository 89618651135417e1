#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QVariant>

class Database;
struct pg_conn;

// Rows written into a table of a server database with COPY ... FROM STDIN on the database's
// own connection (inside its transaction): a clinic's million rows in seconds rather than a
// statement each. Values go in COPY's text form, never into SQL text.
class PostgresCopy
{
public:
    // Starts the copy into the columns of table. Throws DatabaseError.
    PostgresCopy(Database &db, const QString &table, const QStringList &columns);
    // A copy not finished is abandoned: its rows are not kept.
    ~PostgresCopy();
    PostgresCopy(const PostgresCopy &) = delete;
    PostgresCopy &operator=(const PostgresCopy &) = delete;

    // One row, a value per column. Throws DatabaseError.
    void add(const QVariantList &values);
    // Ends the copy; the server checks every row here. Throws DatabaseError.
    void finish();

private:
    void send();
    [[noreturn]] void fail(const QString &what);

    Database *m_database = nullptr;
    pg_conn *m_connection = nullptr;
    QString m_table;
    QByteArray m_buffer;
    bool m_open = false;
};
