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
    if (needle.isEmpty())
        return true;
    const QString foldedNeedle = toLower(needle);
    const qsizetype last = haystack.size() - foldedNeedle.size();
    for (qsizetype start = 0; start <= last; ++start) {
        qsizetype i = 0;
        while (i < foldedNeedle.size() && lowerChar(haystack[start + i]) == foldedNeedle[i])
            ++i;
        if (i == foldedNeedle.size())
            return true;
    }
    return false;
}

} // namespace TurkishText
