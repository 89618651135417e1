/*
 * Applies the stricter rules for typed amounts before Money::parse and words each refusal for the
 * user. faultOf classifies a trimmed text once, and parse, invalidText and isSigned all read their
 * answer from it, so they agree on every text.
 */
#include "MoneyInput.h"

#include <QList>

namespace MoneyInput {

namespace {

// Which refusal message applies; Other covers every fault without a message of its own.
enum class Fault
{
    None,
    Sign,
    Decimals,
    Other
};

// Dots in the whole part stand between thousands: 1 to 3 digits, then groups of exactly 3.
bool dotsSeparateThousands(QStringView whole)
{
    if (!whole.contains(u'.'))
        return true;
    const QList<QStringView> groups = whole.split(u'.');
    for (qsizetype i = 0; i < groups.size(); ++i) {
        const qsizetype size = groups[i].size();
        // "1.500" passes; "1500.50" fails because its second group has two digits, and ".500"
        // fails on an empty first group.
        if (i == 0 ? (size < 1 || size > 3) : size != 3)
            return false;
    }
    return true;
}

Fault faultOf(QStringView text)
{
    // A trailing minus counts as a sign too.
    if (text.startsWith(u'-') || text.startsWith(u'+') || text.endsWith(u'-'))
        return Fault::Sign;
    const qsizetype comma = text.indexOf(u',');
    if (!dotsSeparateThousands(comma < 0 ? text : text.first(comma)))
        return Fault::Other;
    // "1,234" has three digits after its only comma and is Decimals; a text with a second comma
    // skips this and becomes Other through Money::parse.
    if (comma >= 0 && text.size() - comma - 1 > 2 && !text.mid(comma + 1).contains(u','))
        return Fault::Decimals;
    // Letters, an empty text and the like are left to Money::parse to refuse.
    return Money::parse(text) ? Fault::None : Fault::Other;
}

} // namespace

std::optional<Money> parse(QStringView text)
{
    // Trimming comes first because faultOf checks the first and last characters as they stand.
    text = text.trimmed();
    if (faultOf(text) != Fault::None)
        return std::nullopt;
    return Money::parse(text);
}

QString invalidText(const QString &what, const QString &text)
{
    const QString typed = text.trimmed();
    const QString head =
        what + QStringLiteral(" olarak yazılan \"") + typed + QStringLiteral("\" ");
    switch (faultOf(typed)) {
    case Fault::Sign:
        return head + QStringLiteral("kabul edilmedi: tutar eksi ya da artı işaretiyle "
                                     "yazılmaz.");
    case Fault::Decimals:
        return head + QStringLiteral("kabul edilmedi: kuruş en fazla iki basamaktır "
                                     "(örnek: 1.500,25).");
    // None gets the general message as well, since this is only for refused text.
    case Fault::None:
    case Fault::Other:
        break;
    }
    return head + QStringLiteral("bir tutar değildir.\r\nTutarı yalnızca rakamlarla yazınız; "
                                 "kuruşu virgülle ayırınız (örnek: 1.500,00 ya da 1500).");
}

bool isSigned(QStringView text)
{
    return faultOf(text.trimmed()) == Fault::Sign;
}

QString zeroText(const QString &what)
{
    return what + QStringLiteral(" sıfır olamaz. Lütfen tutarı giriniz.");
}

} // namespace MoneyInput
