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

} // namespace

QString toUpper(QStringView text)
{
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
    const qsizetype last = haystack.size() - loweredNeedle.size();
    for (qsizetype start = 0; start <= last; ++start) {
        qsizetype i = 0;
        while (i < loweredNeedle.size() && lowerChar(haystack[start + i]) == loweredNeedle[i])
            ++i;
        if (i == loweredNeedle.size())
            return true;
    }
    return false;
}

} // namespace TurkishText
