/*
 * Accepts only the issued form: exactly Digits ASCII digits, not starting with 0.
 */
#include "ProtocolNumber.h"

#include <QString>

#include <algorithm>

namespace ProtocolNumber {

bool isWellFormed(const QString &text)
{
    if (text.size() != Digits || text.front() == u'0')
        return false;
    return std::all_of(text.cbegin(), text.cend(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

} // namespace ProtocolNumber
