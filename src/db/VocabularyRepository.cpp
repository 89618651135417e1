/*
 * Reads and edits one of the two prescription wording tables, chosen by the kind given at
 * construction. table() and column() map that kind to a table and its text column, and every query
 * builds its SQL from them.
 */
#include "VocabularyRepository.h"

#include "db/Database.h"

QString VocabularyRepository::table() const
{
    // Any kind other than Quantity selects the usage table.
    return m_kind == Kind::Quantity ? QStringLiteral("RECETEADETISIMLERI")
                                    : QStringLiteral("RECETEKULLANIMSEKLIISIMLERI");
}

QString VocabularyRepository::column() const
{
    return m_kind == Kind::Quantity ? QStringLiteral("AdetAdı")
                                    : QStringLiteral("KullanimSekliAdı");
}

QList<VocabularyRepository::Entry> VocabularyRepository::all() const
{
    QList<Entry> entries;
    QSqlQuery query = m_db.exec(
        QStringLiteral("SELECT kimlik, \"%1\" FROM \"%2\" ORDER BY kimlik").arg(column(), table()));
    while (query.next())
        entries << Entry{query.value(0).toLongLong(), query.value(1).toString()};
    Database::checkEnd(query);
    return entries;
}

// Passing the entry's own kimlik when renaming keeps its unchanged text from counting as a
// duplicate of itself.
bool VocabularyRepository::contains(const QString &text, qint64 exceptKimlik) const
{
    return m_db
        .scalar(QStringLiteral("SELECT 1 FROM \"%2\" WHERE \"%1\" = ? AND kimlik <> ? LIMIT 1")
                    .arg(column(), table()),
                {text, exceptKimlik})
        .isValid();
}

qint64 VocabularyRepository::add(const QString &text)
{
    return m_db.insert(table(), {{column(), text}});
}

bool VocabularyRepository::rename(qint64 kimlik, const QString &text)
{
    // True only when the update touched a row; a kimlik deleted meanwhile gives false.
    return m_db.update(table(), {{column(), text}}, QStringLiteral("kimlik = ?"), {kimlik}) > 0;
}

bool VocabularyRepository::remove(qint64 kimlik)
{
    return m_db.exec(QStringLiteral("DELETE FROM \"%1\" WHERE kimlik = ?").arg(table()), {kimlik})
               .numRowsAffected() > 0;
}
