/*
 * Reduces a typed Turkish number to its ten national digits, or classifies why it is refused. The
 * private parse does all the work on each call: it collects ASCII digits, strips a country code or
 * trunk zero, then checks the length and the first digit for the requested Kind. normalized,
 * problem and patientRefusal each read its result, and problemText turns a Problem into a message.
 */
#include "PhoneNumber.h"

namespace PhoneNumber {

namespace {

constexpr qsizetype NationalDigits = 10;

bool isSeparator(QChar ch)
{
    return ch == u' ' || ch == u'-' || ch == u'(' || ch == u')' || ch == u'.' || ch == u'/';
}

// national is filled only when problem is None.
struct Parsed
{
    Problem problem = Problem::None;
    QString national; // the ten digits after the trunk 0
};

Parsed parse(QStringView typed, Kind kind)
{
    QString digits;
    bool international = false;
    for (const QChar ch : typed.trimmed()) {
        // Only ASCII digits count; other Unicode digits are neither digits nor separators here, so
        // they give NotANumber.
        if (ch.isDigit() && ch.unicode() < 128)
            digits += ch;
        else if (ch == u'+' && digits.isEmpty() && !international)
            international = true;
        else if (!isSeparator(ch))
            return {Problem::NotANumber, {}};
    }
    // A lone "+" is NotANumber; a text of nothing or only separators is Empty.
    if (digits.isEmpty())
        return {international ? Problem::NotANumber : Problem::Empty, {}};
    if (international) {
        // Only Turkey's country code.
        if (!digits.startsWith(QLatin1String("90")))
            return {Problem::NotANumber, {}};
        digits = digits.mid(2);
    } else if (digits.startsWith(QLatin1String("0090"))) {
        digits = digits.mid(4);
    } else if (digits.size() == NationalDigits + 2 && digits.startsWith(QLatin1String("90"))) {
        digits = digits.mid(2);
    } else if (digits.startsWith(u'0')) {
        digits = digits.mid(1);
    }
    // "0532 111 22" leaves eight digits and is TooFewDigits.
    if (digits.size() < NationalDigits)
        return {Problem::TooFewDigits, {}};
    if (digits.size() > NationalDigits)
        return {Problem::NotANumber, {}};
    // Area codes begin with 2, 3 or 4, mobile numbers with 5, nationwide service numbers
    // (0850) with 8.
    const QChar first = digits.front();
    // For Mobile, a first digit from 2 to 8 is reported as NotMobile; 0, 1 and 9 are NotANumber.
    if (kind == Kind::Mobile && first != u'5')
        return {first >= u'2' && first <= u'8' ? Problem::NotMobile : Problem::NotANumber, {}};
    // For Any, only 2, 3, 4, 5 and 8 are accepted as first digits.
    if (first < u'2' || first > u'8' || first == u'6' || first == u'7')
        return {Problem::NotANumber, {}};
    return {Problem::None, digits};
}

} // namespace

std::optional<QString> normalized(QStringView typed, Kind kind)
{
    const Parsed parsed = parse(typed, kind);
    if (parsed.problem != Problem::None)
        return std::nullopt;
    // The stored form puts the trunk 0 back in front of the national digits.
    return u'0' + parsed.national;
}

Problem problem(QStringView typed, Kind kind)
{
    return parse(typed, kind).problem;
}

QString problemText(const QString &what, const QString &typed, Problem problem)
{
    const QString head =
        what + QStringLiteral(" olarak yazılan \"") + typed.trimmed() + QStringLiteral("\" ");
    switch (problem) {
    case Problem::Empty:
        // Empty has nothing to quote, so it skips the head.
        return what + QStringLiteral(" boş bırakılamaz.");
    case Problem::TooFewDigits:
        return head + QStringLiteral("eksik. Numarayı alan koduyla birlikte on rakam olarak "
                                     "yazınız (örnek: 0532 111 22 33).");
    case Problem::NotMobile:
        return head + QStringLiteral("bir cep telefonu numarası değildir. SMS gönderilebilmesi "
                                     "için 05 ile başlayan bir numara yazınız (örnek: 0532 111 22 "
                                     "33).");
    case Problem::NotANumber:
        return head + QStringLiteral("bir Türkiye telefon numarası değildir. Numarayı yalnızca "
                                     "rakamlarla yazınız (örnek: 0532 111 22 33 ya da +90 532 111 "
                                     "22 33).");
    case Problem::None:
        break;
    }
    // None gives an empty text.
    return QString();
}

std::optional<QString> patientRefusal(QStringView typed)
{
    // Trimmed so that a padded "05" still matches below.
    typed = typed.trimmed();
    switch (problem(typed, Kind::Mobile)) {
    case Problem::None:
        return std::nullopt;
    case Problem::Empty:
        return QStringLiteral("Hasta Telefon Numarası Boş olamaz.");
    case Problem::TooFewDigits:
        // The bare prefix of a number not typed yet.
        if (typed == QLatin1String("05"))
            return QStringLiteral("Hasta Telefon Numarası Boş olamaz.");
        return QStringLiteral("Hasta Telefon Numarasını tam ve eksiksiz doldurunuz.");
    // Both kinds of wrong number share the format message.
    case Problem::NotMobile:
    case Problem::NotANumber:
        break;
    }
    return QStringLiteral("Telefon numarası geçerli bir formatta değil. Lütfen 05 ile başlayan "
                          "bir cep telefonu numarası yazınız (örnek: 0532 111 22 33).");
}

} // namespace PhoneNumber
