/*
 * Holds the SQL helpers that both engines' dialects share. statementsOf() splits a schema resource
 * into single statements. plainInsert() builds a parameterised INSERT. folded() gives a name in
 * the form PostgreSQL gives an unquoted one. sentence() turns a failure kind into the Turkish text
 * the user sees.
 */
#include "SqlDialect.h"

#include "db/Database.h"
#include "db/StarterData.h"

// A line holding only ';' ends a statement, and lines opening with "--" are dropped. For example,
// the lines "-- note", "CREATE TABLE a (x)", ";", "CREATE INDEX i ON a(x)" give two statements.
// The second is kept although no ';' follows it, because only blank leftover text is discarded.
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

// With the quoted columns "a" and "b" this gives INSERT INTO <table> ("a","b") VALUES (?,?). With
// no columns it gives DEFAULT VALUES.
QString SqlDialect::plainInsert(const QString &table, const QStringList &quotedColumns)
{
    if (quotedColumns.isEmpty())
        return QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(Database::quoted(table));
    return QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
        .arg(Database::quoted(table), quotedColumns.join(u','),
             QStringList(quotedColumns.size(), QStringLiteral("?")).join(u','));
}

// Only A to Z change, so "BaslamaTarihi" becomes "baslamatarihi", while non-ASCII letters such as
// 'İ' stay as they are.
QString SqlDialect::folded(const QString &name)
{
    QString result = name;
    for (QChar &c : result)
        if (c >= u'A' && c <= u'Z')
            c = QChar(c.unicode() + (u'a' - u'A'));
    return result;
}

QString SqlDialect::sentence(Failure failure)
{
    switch (failure) {
    case Failure::Rule:
        return QStringLiteral("Kayıt, veritabanındaki başka bir kayıtla çakıştığı ya da bir kurala "
                              "uymadığı için yapılamadı; değişiklik kaydedilmedi.");
    case Failure::DiskFull:
        return QStringLiteral("Veritabanının bulunduğu diskte yer kalmadı; değişiklik "
                              "kaydedilmedi.");
    case Failure::Storage:
        return QStringLiteral("Veritabanı dosyası okunamadı ya da yazılamadı; dosyanın bulunduğu "
                              "klasöre ya da ağ bağlantısına ulaşılabildiğini denetleyiniz.");
    case Failure::Connection:
        return QStringLiteral("Veritabanı sunucusuyla bağlantı kesildi; bağlantı yeniden "
                              "kurulduğunda işlemi tekrarlayınız.");
    // Other, and any value not named above, fall through to the general sentence below.
    case Failure::Other:
        break;
    }
    return QStringLiteral("Veritabanı işlemi tamamlanamadı; ayrıntısı bu iş istasyonunun "
                          "günlüğüne yazıldı.");
}
