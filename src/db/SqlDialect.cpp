#include "SqlDialect.h"

#include "db/StarterData.h"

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
