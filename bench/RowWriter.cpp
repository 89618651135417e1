/*
 * Prepares one INSERT with a placeholder per column when constructed and binds values by position
 * on each write, so values must follow the constructor's column order; the returned row number
 * comes from lastInsertId.
 */
#include "RowWriter.h"

#include "db/Database.h"

#include <QSqlError>

RowWriter::RowWriter(Database &db, const QString &table, const QString &columnNames)
    : m_query(db.connection())
{
    // Column names are quoted, which keeps names such as "E-Mail" or "NOT" valid; splitting on
    // blanks lets a list span several literals.
    const QStringList columns = columnNames.split(u' ', Qt::SkipEmptyParts);
    m_columnCount = columns.size();
    QStringList quoted;
    for (const QString &column : columns)
        quoted << u'"' + column + u'"';
    const QString sql = QStringLiteral("INSERT INTO \"%1\" (%2) VALUES (%3)")
                            .arg(table, quoted.join(u','),
                                 QStringList(columns.size(), QStringLiteral("?")).join(u','));
    if (!m_query.prepare(sql))
        throw DatabaseError(m_query.lastError().text());
}

qint64 RowWriter::write(const QVariantList &values)
{
    Q_ASSERT(values.size() == m_columnCount);
    for (qsizetype i = 0; i < values.size(); ++i)
        m_query.bindValue(int(i), values[i]);
    if (!m_query.exec())
        throw DatabaseError(m_query.lastError().text());
    return m_query.lastInsertId().toLongLong();
}
