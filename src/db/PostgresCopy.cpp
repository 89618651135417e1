#include "PostgresCopy.h"

#include "db/Database.h"

#include <QSqlDriver>

#include <libpq-fe.h>

namespace {

constexpr qsizetype SendAt = 1 << 20;

// A value in COPY's text form: \N for none; a backslash, tab, newline or carriage return
// escaped; a blob as bytea's hex text.
void appendValue(QByteArray &line, const QVariant &value)
{
    if (value.isNull()) {
        line += "\\N";
        return;
    }
    if (value.typeId() == QMetaType::QByteArray) {
        line += "\\\\x" + value.toByteArray().toHex();
        return;
    }
    const QByteArray text = value.toString().toUtf8();
    for (char c : text) {
        switch (c) {
        case '\\':
            line += "\\\\";
            break;
        case '\t':
            line += "\\t";
            break;
        case '\n':
            line += "\\n";
            break;
        case '\r':
            line += "\\r";
            break;
        default:
            line += c;
        }
    }
}

} // namespace

PostgresCopy::PostgresCopy(Database &db, const QString &table, const QStringList &columns)
    : m_table(table)
{
    const QVariant handle = db.connection().driver()->handle();
    // Qt names the driver's handle by the connection's typedef or by its struct.
    if (qstrcmp(handle.typeName(), "PGconn*") != 0 && qstrcmp(handle.typeName(), "pg_conn*") != 0)
        throw DatabaseError(
            QStringLiteral("Toplu kopyalama yalnızca veritabanı sunucusunda olur."));
    m_connection = *static_cast<PGconn *const *>(handle.constData());
    // The rows come from a clinic database that kept the same rules: the table's own checks
    // (a trigger asks its index once per row, planned while the table was still empty) wait
    // until the copy is done, inside the same transaction.
    db.exec(QStringLiteral("ALTER TABLE %1 DISABLE TRIGGER USER").arg(Database::quoted(table)));
    m_database = &db;
    QStringList quoted;
    for (const QString &column : columns)
        quoted << Database::quoted(column);
    const QByteArray statement = QStringLiteral("COPY %1 (%2) FROM STDIN")
                                     .arg(Database::quoted(table), quoted.join(u','))
                                     .toUtf8();
    PGresult *result = PQexec(m_connection, statement.constData());
    const bool started = PQresultStatus(result) == PGRES_COPY_IN;
    PQclear(result);
    if (!started)
        fail(QStringLiteral("başlatılamadı"));
    m_open = true;
}

PostgresCopy::~PostgresCopy()
{
    if (!m_open)
        return;
    PQputCopyEnd(m_connection, "vazgeçildi");
    while (PGresult *result = PQgetResult(m_connection))
        PQclear(result);
}

void PostgresCopy::add(const QVariantList &values)
{
    for (qsizetype i = 0; i < values.size(); ++i) {
        if (i > 0)
            m_buffer += '\t';
        appendValue(m_buffer, values[i]);
    }
    m_buffer += '\n';
    if (m_buffer.size() >= SendAt)
        send();
}

void PostgresCopy::send()
{
    if (!m_buffer.isEmpty() &&
        PQputCopyData(m_connection, m_buffer.constData(), int(m_buffer.size())) != 1)
        fail(QStringLiteral("yazılamadı"));
    m_buffer.clear();
}

void PostgresCopy::finish()
{
    send();
    m_open = false;
    if (PQputCopyEnd(m_connection, nullptr) != 1)
        fail(QStringLiteral("bitirilemedi"));
    bool done = true;
    QString reason;
    while (PGresult *result = PQgetResult(m_connection)) {
        if (PQresultStatus(result) != PGRES_COMMAND_OK) {
            done = false;
            reason = QString::fromUtf8(PQresultErrorMessage(result)).trimmed();
        }
        PQclear(result);
    }
    if (!done)
        throw DatabaseError(QStringLiteral("%1 tablosuna kopyalanamadı: %2").arg(m_table, reason));
    m_database->exec(
        QStringLiteral("ALTER TABLE %1 ENABLE TRIGGER USER").arg(Database::quoted(m_table)));
    // The planner learns at once how many rows the table holds now.
    m_database->exec(QStringLiteral("ANALYZE %1").arg(Database::quoted(m_table)));
}

void PostgresCopy::fail(const QString &what)
{
    throw DatabaseError(
        QStringLiteral("%1 tablosuna kopyalama %2: %3")
            .arg(m_table, what, QString::fromUtf8(PQerrorMessage(m_connection)).trimmed()));
}
