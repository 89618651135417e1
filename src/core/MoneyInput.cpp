#include "MoneyInput.h"

#include <QList>

namespace MoneyInput {

namespace {

// Dots in the whole part stand between thousands: 1 to 3 digits, then groups of exactly 3.
bool dotsSeparateThousands(QStringView text)
{
    const qsizetype comma = text.indexOf(u',');
    QStringView whole = comma < 0 ? text : text.first(comma);
    if (whole.startsWith(u'-') || whole.startsWith(u'+'))
        whole = whole.mid(1);
    if (!whole.contains(u'.'))
        return true;
    const QList<QStringView> groups = whole.split(u'.');
    for (qsizetype i = 0; i < groups.size(); ++i) {
        const qsizetype size = groups[i].size();
        if (i == 0 ? (size < 1 || size > 3) : size != 3)
            return false;
    }
    return true;
}

} // namespace

std::optional<Money> parse(QStringView text)
{
    text = text.trimmed();
    if (!dotsSeparateThousands(text))
        return std::nullopt;
    return Money::parse(text);
}

QString invalidText(const QString &what, const QString &text)
{
    return what + QStringLiteral(" olarak yazılan \"") + text.trimmed() +
           QStringLiteral("\" bir tutar değildir.\r\nTutarı yalnızca rakamlarla yazınız; kuruşu "
                          "virgülle ayırınız (örnek: 1.500,00 ya da 1500).");
}

} // namespace MoneyInput
