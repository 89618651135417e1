#include "SqlDialect.h"

#include "db/Database.h"
#include "db/StarterData.h"

#include <QSqlError>

QStringList SqlDialect::statementsOf(const QString &resource)
{
    QStringList statements;
    QString current;
    for (const QString &line : StarterData::text(resource).split(u'\n')) {
        if (line.trimmed() == QLatin1String(";")) {
            statements << current;
            current.clear();
        } else if (!line.trimmed().startsWith(QLatin1String("--"))) {
            current += line + u'\n';
        }
    }
    if (!current.trimmed().isEmpty())
        statements << current;
    return statements;
}

QString SqlDialect::plainInsert(const QString &table, const QStringList &quotedColumns)
{
    if (quotedColumns.isEmpty())
        return QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(Database::quoted(table));
    return QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
        .arg(Database::quoted(table), quotedColumns.join(u','),
             QStringList(quotedColumns.size(), QStringLiteral("?")).join(u','));
}

QString SqlDialect::folded(const QString &name)
{
    QString result = name;
    for (QChar &c : result)
        if (c >= u'A' && c <= u'Z')
            c = QChar(c.unicode() + (u'a' - u'A'));
    return result;
}

QString SqlDialect::message(const QSqlError &error) const
{
    return error.text();
}
