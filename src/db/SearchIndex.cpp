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

SearchIndex::SearchIndex(QString source, QString count, QString phrase)
    : m_source(std::move(source))
    , m_count(std::move(count))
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
    const SqlDialect &dialect = db.dialect();
    return SearchIndex(dialect.searchSource(table, key, column), dialect.searchCount(table, column),
                       dialect.searchPhrase(*ending));
}

int SearchIndex::candidates(const Database &db, int atMost) const
{
    return db.scalar(m_count, {m_phrase, atMost}).toInt();
}
