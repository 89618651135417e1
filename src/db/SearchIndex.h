#pragma once

#include <QString>
#include <QStringView>
#include <QVariant>

#include <optional>

class Database;

// The search index of the patient and examination lists (schema version 3 on): the columns the
// list is searched by, lower-cased by Turkish rules (trlower), cut into runs of three characters
// — in a SQLite file a trigram full-text table "<table>_arama" under the row's key, on a server
// trigram indexes on the columns (the dialect says which). A search for a piece of text asks
// the index for the rows whose text holds the piece's last characters, and trcontains()
// then judges only those rows instead of every row: the rows found are exactly the ones
// trcontains() finds alone.
class SearchIndex
{
public:
    // The schema version that brought the index.
    static constexpr int SinceVersion = 3;

    // The lookup of the rows of table (key: its integer key) whose column holds text, or
    // nothing when the index cannot help: text shorter than three characters (the index holds
    // runs of three), or a file opened read-only that has no index yet.
    static std::optional<SearchIndex> lookup(const Database &db, const QString &table,
                                             const QString &key, const QString &column,
                                             QStringView text);

    // A FROM clause: the rows the index names, joined to the table with the index walked
    // first; their key is also named "found", which orders them as the index holds them.
    // It takes one parameter, phrase().
    QString source() const { return m_source; }
    QVariant phrase() const { return m_phrase; }

    // How many rows the index names, counted up to atMost.
    int candidates(const Database &db, int atMost) const;

private:
    SearchIndex(QString source, QString count, QString phrase);

    QString m_source;
    QString m_count;
    QString m_phrase;
};
