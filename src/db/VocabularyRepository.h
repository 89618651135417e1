#pragma once

#include <QList>
#include <QString>

class Database;

// The two vocabularies offered when a prescription line is written: quantity and dose
// phrases (RECETEADETISIMLERI.AdetAdı) and usage phrases
// (RECETEKULLANIMSEKLIISIMLERI.KullanimSekliAdı).
class VocabularyRepository
{
public:
    enum class Kind
    {
        Quantity,
        Usage
    };

    struct Entry
    {
        qint64 kimlik = 0;
        QString text;

        bool operator==(const Entry &) const = default;
    };

    VocabularyRepository(Database &db, Kind kind)
        : m_db(db)
        , m_kind(kind)
    {
    }

    // Every phrase, in table order.
    QList<Entry> all() const;
    // True when a phrase is exactly text (other than the entry exceptKimlik).
    bool contains(const QString &text, qint64 exceptKimlik = 0) const;
    qint64 add(const QString &text);
    // False when no such entry exists (any more).
    bool rename(qint64 kimlik, const QString &text);
    bool remove(qint64 kimlik);

private:
    QString table() const;
    QString column() const;

    Database &m_db;
    Kind m_kind;
};
