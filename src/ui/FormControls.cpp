#include "FormControls.h"

#include "ui/InputRules.h"

#include <QDateEdit>
#include <QPushButton>

namespace FormControls {

QPushButton *button(const QString &text, const QString &objectName)
{
    auto *result = new QPushButton(text);
    result->setObjectName(objectName);
    result->setAutoDefault(false);
    return result;
}

QDateEdit *datePicker(const QString &objectName, const QDate &date)
{
    auto *picker = new QDateEdit(date);
    picker->setObjectName(objectName);
    picker->setCalendarPopup(true);
    picker->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    InputRules::typedDates(picker);
    return picker;
}

} // namespace FormControls
