/*
 * Provides Turkish-aware case mapping, case-insensitive search and alphabetical order, one UTF-16
 * unit at a time. lowerChar and upperChar handle the dotted and dotless i and leave every other
 * character to Qt. Search and sorting both go through lowerChar, and sortKey places letters after
 * every other code unit.
 */
#include "TurkishText.h"

namespace TurkishText {

namespace {

QChar lowerChar(QChar ch)
{
    switch (ch.unicode()) {
    case u'I':
        return u'ı';
    case u'İ':
        return u'i';
    default:
        return ch.toLower();
    }
}

QChar upperChar(QChar ch)
{
    switch (ch.unicode()) {
    case u'i':
        return u'İ';
    case u'ı':
        return u'I';
    default:
        return ch.toUpper();
    }
}

// The letters in order; a letter's sort key is its place here, after every other character.
constexpr char16_t alphabet[] = u"abcçdefgğhıijklmnoöpqrsştuüvwxyz";
// 0x10000 is above every UTF-16 code unit, so each letter's key is larger than any other
// character's key.
constexpr int LetterBase = 0x10000;

// Circumflexed vowels of loanwords sort with their plain letters.
QChar plainLetter(QChar ch)
{
    switch (ch.unicode()) {
    case u'â':
        return u'a';
    case u'î':
        return u'i';
    case u'û':
        return u'u';
    default:
        return ch;
    }
}

int sortKey(QChar ch)
{
    // "Â" lowers to "â", becomes "a" and gets LetterBase + 0; a letter outside the alphabet, such
    // as "é", keeps its code unit and sorts before every listed letter.
    const QChar letter = plainLetter(lowerChar(ch));
    for (int i = 0; alphabet[i] != 0; ++i)
        if (alphabet[i] == letter.unicode())
            return LetterBase + i;
    return letter.unicode();
}

} // namespace

QString toUpper(QStringView text)
{
    // The mapping is one unit to one unit, so the result has the input's length.
    QString result(text.size(), Qt::Uninitialized);
    for (qsizetype i = 0; i < text.size(); ++i)
        result[i] = upperChar(text[i]);
    return result;
}

QString toLower(QStringView text)
{
    QString result(text.size(), Qt::Uninitialized);
    for (qsizetype i = 0; i < text.size(); ++i)
        result[i] = lowerChar(text[i]);
    return result;
}

bool contains(QStringView haystack, QStringView needle)
{
    return containsLowered(haystack, toLower(needle));
}

bool containsLowered(QStringView haystack, QStringView loweredNeedle)
{
    if (loweredNeedle.isEmpty())
        return true;
    // A needle longer than the haystack makes last negative, so the loop never runs and the result
    // is false.
    const qsizetype last = haystack.size() - loweredNeedle.size();
    for (qsizetype start = 0; start <= last; ++start) {
        qsizetype i = 0;
        // Only the haystack is lowered here; the needle must already be lowered.
        while (i < loweredNeedle.size() && lowerChar(haystack[start + i]) == loweredNeedle[i])
            ++i;
        if (i == loweredNeedle.size())
            return true;
    }
    return false;
}

int compare(QStringView a, QStringView b)
{
    const qsizetype common = qMin(a.size(), b.size());
    for (qsizetype i = 0; i < common; ++i) {
        // "ç" against "d" gives (LetterBase + 3) - (LetterBase + 4) = -1.
        if (const int difference = sortKey(a[i]) - sortKey(b[i]); difference != 0)
            return difference;
    }
    // A text that is a prefix of the other comes first.
    if (a.size() != b.size())
        return a.size() < b.size() ? -1 : 1;
    // Texts with equal keys, such as "Ali" and "ali", fall back to plain UTF-16 order, where "A"
    // comes before "a".
    return a.compare(b);
}

} // namespace TurkishText
