#include "AgeText.h"

namespace AgeText {

QString fromDays(qint64 days)
{
    const qint64 years = days / 365;
    const qint64 months = (days - years * 365) / 30;
    return QStringLiteral("%1 Yıl %2 Ay ").arg(years).arg(months);
}

QString between(const QDate &birthDate, const QDate &today)
{
    if (!birthDate.isValid())
        return QString();
    return fromDays(birthDate.daysTo(today));
}

} // namespace AgeText
