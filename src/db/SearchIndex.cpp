#include "SearchIndex.h"

#include "core/TurkishText.h"
#include "db/Database.h"

namespace {

// The index is asked for this many characters of the text, its last ones: the numbers the
// clinic gives in sequence (protocol and file numbers) share their leading digits, whose runs of
// three stand in nearly every row and cost the index most to match; the last digits tell them
// apart. Four characters are two runs, few enough to look up at once and enough to name few
// rows besides those that hold the whole text.
constexpr qsizetype LookedUpCharacters = 4;
constexpr qsizetype RunLength = 3;

QString quoted(const QString &identifier)
{
    return u'"' + QString(identifier).replace(u'"', QStringLiteral("\"\"")) + u'"';
}

// The last characters of text as the index holds them (whole characters: a character beyond
// the Basic Multilingual Plane is a pair of UTF-16 units), or nothing when text has fewer than
// RunLength characters or a broken pair.
std::optional<QString> lastCharacters(QStringView text)
{
    qsizetype start = text.size();
    qsizetype characters = 0;
    while (start > 0 && characters < LookedUpCharacters) {
        --start;
        if (text[start].isLowSurrogate()) {
            if (start == 0 || !text[start - 1].isHighSurrogate())
                return std::nullopt;
            --start;
        } else if (text[start].isHighSurrogate()) {
            return std::nullopt;
        }
        ++characters;
    }
    for (qsizetype i = 0; i < start; ++i)
        if (text[i].isSurrogate())
            return std::nullopt;
    if (characters < RunLength)
        return std::nullopt;
    return TurkishText::toLower(text.sliced(start));
}

} // namespace

SearchIndex::SearchIndex(QString table, QString key, QString column, QString phrase)
    : m_table(std::move(table))
    , m_key(std::move(key))
    , m_column(std::move(column))
    , m_phrase(std::move(phrase))
{
}

std::optional<SearchIndex> SearchIndex::lookup(const Database &db, const QString &table,
                                               const QString &key, const QString &column,
                                               QStringView text)
{
    if (db.schemaVersion() < SinceVersion)
        return std::nullopt;
    const std::optional<QString> ending = lastCharacters(text);
    if (!ending)
        return std::nullopt;
    // One phrase, quoted as a name is: whatever the text holds (quotes, AND, *, :, brackets) is
    // text to find, not the index's query syntax.
    return SearchIndex(table, key, column, quoted(*ending));
}

QString SearchIndex::source() const
{
    return QStringLiteral("(SELECT rowid AS found FROM %1 WHERE %2 MATCH ?) CROSS JOIN %3 ON %4 = "
                          "found")
        .arg(quoted(m_table + QStringLiteral("_arama")), quoted(m_column), quoted(m_table),
             quoted(m_key));
}

int SearchIndex::candidates(const Database &db, int atMost) const
{
    return db
        .scalar(QStringLiteral("SELECT count(*) FROM (SELECT 1 FROM %1 WHERE %2 MATCH ? LIMIT ?)")
                    .arg(quoted(m_table + QStringLiteral("_arama")), quoted(m_column)),
                {m_phrase, atMost})
        .toInt();
}
