#include "ClinicCopy.h"

#include "core/Log.h"
#include "db/Database.h"
#include "db/PostgresCopy.h"

#include <QCryptographicHash>
#include <QSqlQuery>
#include <QSqlRecord>

namespace ClinicCopy {

namespace {

// The target's tables and their columns in order, by their folded names.
QList<std::pair<QString, QStringList>> targetLayout(const Database &target)
{
    QList<std::pair<QString, QStringList>> layout;
    for (const QSqlRecord &row : target.records(QStringLiteral(
             "SELECT table_name, column_name FROM information_schema.columns WHERE table_schema "
             "= current_schema() AND table_name IN (SELECT table_name FROM "
             "information_schema.tables WHERE table_schema = current_schema() AND table_type = "
             "'BASE TABLE' AND table_name <> 'korvela_veritabani') ORDER BY table_name, "
             "ordinal_position"))) {
        const QString table = row.value(0).toString();
        if (layout.isEmpty() || layout.last().first != table)
            layout.append({table, {}});
        layout.last().second << row.value(1).toString();
    }
    return layout;
}

QStringList quotedAll(const QStringList &names)
{
    QStringList quoted;
    for (const QString &name : names)
        quoted << Database::quoted(name);
    return quoted;
}

// One value in a form both engines give alike: a number as its digits, a text as it is.
void addValue(QCryptographicHash &hash, const QVariant &value)
{
    if (value.isNull()) {
        hash.addData("\x01N");
        return;
    }
    const QByteArray bytes = value.typeId() == QMetaType::QByteArray ? value.toByteArray().toHex()
                                                                     : value.toString().toUtf8();
    hash.addData("\x01V");
    hash.addData(QByteArray::number(bytes.size()));
    hash.addData(":");
    hash.addData(bytes);
}

void copyTable(const Database &source, Database &target, const QString &table,
               const QStringList &columns)
{
    target.exec(QStringLiteral("DELETE FROM %1").arg(Database::quoted(table)));
    QSqlQuery rows = source.exec(QStringLiteral("SELECT %1 FROM %2")
                                     .arg(quotedAll(columns).join(u','), Database::quoted(table)));
    PostgresCopy copy(target, table, columns);
    QVariantList values;
    while (rows.next()) {
        values.clear();
        for (int i = 0; i < columns.size(); ++i)
            values << rows.value(i);
        copy.add(values);
    }
    Database::checkEnd(rows);
    copy.finish();
    // Numbers once given stay given: the next row follows the highest the source ever gave.
    target.dialect().continueKeysAfter(target, table, source.dialect().lastKey(source, table));
}

// Counts and sums every table on both sides; throws at the first that differs.
QList<TableSum> check(const Database &source, const Database &target,
                      const QList<std::pair<QString, QStringList>> &layout)
{
    QList<TableSum> sums;
    for (const auto &[table, columns] : layout) {
        const TableSum copied = sum(target, table, columns);
        const TableSum original = sum(source, table, columns);
        if (copied != original)
            throw DatabaseError(
                QStringLiteral("%1 tablosu denetimden geçmedi: kaynakta %2 satır, hedefte %3 "
                               "satır; sağlama toplamları %4.")
                    .arg(table)
                    .arg(original.rows)
                    .arg(copied.rows)
                    .arg(copied.checksum == original.checksum ? QStringLiteral("aynı")
                                                              : QStringLiteral("farklı")));
        sums << copied;
    }
    return sums;
}

} // namespace

TableSum sum(const Database &db, const QString &table, const QStringList &columns)
{
    TableSum result;
    result.table = table;
    // Each row's digest is added up, so the order the engine gives the rows in does not count.
    quint64 total[4] = {0, 0, 0, 0};
    QSqlQuery rows = db.exec(QStringLiteral("SELECT %1 FROM %2")
                                 .arg(quotedAll(columns).join(u','), Database::quoted(table)));
    while (rows.next()) {
        QCryptographicHash hash(QCryptographicHash::Sha256);
        for (int i = 0; i < columns.size(); ++i)
            addValue(hash, rows.value(i));
        const QByteArray digest = hash.result();
        for (int part = 0; part < 4; ++part) {
            quint64 word = 0;
            for (int b = 0; b < 8; ++b)
                word = (word << 8) | quint8(digest[part * 8 + b]);
            total[part] += word;
        }
        ++result.rows;
    }
    Database::checkEnd(rows);
    QByteArray bytes;
    for (quint64 word : total)
        bytes += QByteArray::number(word, 16).rightJustified(16, '0');
    result.checksum = bytes;
    return result;
}

QList<TableSum> copy(Database &source, Database &target,
                     const std::function<void(const QString &table)> &progress)
{
    const QList<std::pair<QString, QStringList>> layout = targetLayout(target);
    // The source's write lock keeps its rows still until the check; the target keeps nothing
    // unless every table checked out.
    return source.transaction([&] {
        return target.transaction([&] {
            for (const auto &[table, columns] : layout) {
                if (progress)
                    progress(table);
                qCInfo(lcDb).noquote() << "copying table" << table;
                copyTable(source, target, table, columns);
            }
            return check(source, target, layout);
        });
    });
}

} // namespace ClinicCopy
