#include "InputRules.h"

#include <QLineEdit>
#include <QRegularExpressionValidator>

namespace InputRules {

void digitsOnly(QLineEdit *edit, int maxLength)
{
    const QString pattern =
        maxLength > 0 ? QStringLiteral("\\d{0,%1}").arg(maxLength) : QStringLiteral("\\d*");
    edit->setValidator(new QRegularExpressionValidator(QRegularExpression(pattern), edit));
    if (maxLength > 0)
        edit->setMaxLength(maxLength);
}

void phoneCharacters(QLineEdit *edit)
{
    edit->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[\\d+]*")), edit));
}

void shortText(QLineEdit *edit)
{
    constexpr int ShortTextLimit = 255;
    if (edit->maxLength() > ShortTextLimit)
        edit->setMaxLength(ShortTextLimit);
}

} // namespace InputRules
