#include "InputRules.h"

#include <QDateTimeEdit>
#include <QEvent>
#include <QLineEdit>
#include <QRegularExpressionValidator>

namespace {

class SectionOnClick : public QObject
{
public:
    SectionOnClick(QDateTimeEdit *edit, QLineEdit *text)
        : QObject(edit)
        , m_edit(edit)
    {
        text->installEventFilter(this);
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // The press has put the caret; the release selects the part the caret is in.
        if (event->type() == QEvent::MouseButtonRelease)
            m_edit->setSelectedSection(m_edit->currentSection());
        return QObject::eventFilter(watched, event);
    }

private:
    QDateTimeEdit *m_edit;
};

} // namespace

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

void typedDates(QDateTimeEdit *edit)
{
    if (auto *text = edit->findChild<QLineEdit *>())
        new SectionOnClick(edit, text);
}

} // namespace InputRules
