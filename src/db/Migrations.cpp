#include "Migrations.h"

#include "core/Log.h"
#include "db/Database.h"

#include <QRegularExpression>
#include <QSqlRecord>

namespace Migrations {

namespace {

QString quoted(const QString &identifier)
{
    return u'"' + QString(identifier).replace(u'"', QStringLiteral("\"\"")) + u'"';
}

// Version 2: a doctor's findings and a patient's histories are kept whole. The multi-line
// memos of the examination and registry screens (and the examination's copies of the patient's
// histories) lose the 255-character limit that came from the old storage engine.
void memosKeptWhole(Database &db)
{
    retypeColumns(db, QStringLiteral("MUAYENE_TAKIP"),
                  {QStringLiteral("SIKAYET_HIKAYESI"), QStringLiteral("MUAYENE_NOT"),
                   QStringLiteral("GEBELIK_RUTINLERI"), QStringLiteral("HASTA_USG"),
                   QStringLiteral("HASTA_ANNEDERISKFAKTORU"), QStringLiteral("JMUAYENE"),
                   QStringLiteral("JUSG"), QStringLiteral("JSONUC"),
                   QStringLiteral("HASTA_AILEVIHASTALIKLAR"),
                   QStringLiteral("HASTA_GECIRDIGIHASTALIKLAR"),
                   QStringLiteral("HASTA_OPERASYONLAR"), QStringLiteral("HASTA_KULLANDIGIILACLAR")},
                  QStringLiteral("TEXT"));
    retypeColumns(db, QStringLiteral("Hastalar"),
                  {QStringLiteral("Adres"), QStringLiteral("Alerji"),
                   QStringLiteral("KullandigiIlaclar"), QStringLiteral("GecirmisOlduguHastaliklar"),
                   QStringLiteral("AileviHastaliklar"), QStringLiteral("GecirmisOlduguAmeliyatlar"),
                   QStringLiteral("NOT")},
                  QStringLiteral("TEXT"));
    retypeColumns(db, QStringLiteral("Randevu"), {QStringLiteral("NOT")}, QStringLiteral("TEXT"));
}

} // namespace

const QList<Step> &steps()
{
    static const QList<Step> list{
        {2, QStringLiteral("çok satırlı notlar sınırsız"), memosKeptWhole},
    };
    return list;
}

int latestVersion()
{
    return steps().isEmpty() ? 1 : steps().last().version;
}

void migrate(Database &db, const QList<Step> &steps)
{
    db.transaction([&] {
        // Read inside the write lock: another workstation may have migrated meanwhile.
        int version = db.scalar(QStringLiteral("PRAGMA user_version")).toInt();
        for (const Step &step : steps) {
            if (step.version <= version)
                continue;
            qCInfo(lcDb).noquote() << "migrating the database from version" << version << "to"
                                   << step.version << "(" + step.name + ")";
            step.run(db);
            db.exec(QStringLiteral("PRAGMA user_version=%1").arg(step.version));
            version = step.version;
        }
    });
}

void retypeColumns(Database &db, const QString &table, const QStringList &columns,
                   const QString &type)
{
    const QString tableSql =
        db.scalar(QStringLiteral("SELECT sql FROM sqlite_master WHERE type = 'table' AND name = ?"),
                  {table})
            .toString();
    if (tableSql.isEmpty())
        throw DatabaseError(QStringLiteral("Tablo bulunamadı: %1").arg(table));
    const QString rebuilt = table + QStringLiteral("_yeni");
    QString newSql = tableSql;
    for (const QString &column : columns) {
        const QRegularExpression declaration(QStringLiteral("(%1\\s+)[A-Za-z_]+(\\(\\d+\\))?")
                                                 .arg(QRegularExpression::escape(quoted(column))));
        if (!declaration.match(newSql).hasMatch())
            throw DatabaseError(
                QStringLiteral("%1 tablosunda %2 sütunu bulunamadı.").arg(table, column));
        newSql.replace(declaration, QStringLiteral("\\1") + type);
    }
    newSql.replace(
        QRegularExpression(
            QStringLiteral("^CREATE TABLE\\s+%1").arg(QRegularExpression::escape(quoted(table)))),
        QStringLiteral("CREATE TABLE ") + quoted(rebuilt));

    QStringList indexes;
    for (const QSqlRecord &index :
         db.records(QStringLiteral("SELECT sql FROM sqlite_master WHERE type = 'index' AND "
                                   "tbl_name = ? AND sql IS NOT NULL"),
                    {table}))
        indexes << index.value(0).toString();
    const QVariant counter =
        db.scalar(QStringLiteral("SELECT seq FROM sqlite_sequence WHERE name = ?"), {table});

    db.exec(newSql);
    db.exec(QStringLiteral("INSERT INTO %1 SELECT * FROM %2").arg(quoted(rebuilt), quoted(table)));
    db.exec(QStringLiteral("DROP TABLE %1").arg(quoted(table)));
    db.exec(QStringLiteral("ALTER TABLE %1 RENAME TO %2").arg(quoted(rebuilt), quoted(table)));
    for (const QString &index : indexes)
        db.exec(index);
    // Row numbers once given are never given again.
    if (counter.isValid()) {
        db.exec(QStringLiteral("DELETE FROM sqlite_sequence WHERE name = ?"), {table});
        db.exec(QStringLiteral("INSERT INTO sqlite_sequence (name, seq) VALUES (?, ?)"),
                {table, counter});
    }
}

} // namespace Migrations
