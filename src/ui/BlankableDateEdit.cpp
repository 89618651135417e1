#include "BlankableDateEdit.h"

#include "ui/InputRules.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QSignalBlocker>

// While blank the picker sits on its minimum date, which it shows as the blank special text.
BlankableDateEdit::BlankableDateEdit(QWidget *parent)
    : QDateEdit(parent)
{
    setCalendarPopup(true);
    setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    setMinimumDate(QDate(1800, 1, 1));
    setToolTip(QStringLiteral("Tarihi silmek için Ctrl+Delete"));
    lineEdit()->installEventFilter(this);
    InputRules::typedDates(this);
}

void BlankableDateEdit::setBlankState(bool blank)
{
    if (m_blank == blank)
        return;
    m_blank = blank;
    {
        // Showing or hiding the held date changes no date.
        const QSignalBlocker blocker(this);
        if (blank) {
            m_held = date();
            setSpecialValueText(QStringLiteral(" "));
            setDate(minimumDate());
        } else {
            setSpecialValueText(QString());
            setDate(m_held);
        }
    }
    update();
    emit shownChanged(!blank);
}

void BlankableDateEdit::setBlank(const QDate &preset)
{
    setBlankState(true);
    m_held = preset;
}

void BlankableDateEdit::showDate(const QDate &date)
{
    if (!date.isValid()) {
        setBlankState(true);
        return;
    }
    m_held = date;
    setBlankState(false);
    setDate(date);
}

std::optional<QDate> BlankableDateEdit::chosenDate() const
{
    if (m_blank)
        return std::nullopt;
    return date();
}

QDate BlankableDateEdit::heldDate() const
{
    return m_blank ? m_held : date();
}

void BlankableDateEdit::mousePressEvent(QMouseEvent *event)
{
    setBlankState(false);
    QDateEdit::mousePressEvent(event);
}

bool BlankableDateEdit::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == lineEdit() && event->type() == QEvent::MouseButtonPress)
        setBlankState(false);
    return QDateEdit::eventFilter(watched, event);
}

void BlankableDateEdit::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Delete && event->modifiers() & Qt::ControlModifier) {
        setBlankState(true);
        return;
    }
    if (m_blank) {
        const bool typesADate = !event->text().isEmpty() && event->text().front().isDigit();
        const bool steps = event->key() == Qt::Key_Up || event->key() == Qt::Key_Down ||
                           event->key() == Qt::Key_PageUp || event->key() == Qt::Key_PageDown ||
                           event->key() == Qt::Key_F4;
        if (!typesADate && !steps) {
            QDateEdit::keyPressEvent(event);
            return;
        }
        setBlankState(false);
        setSelectedSection(QDateTimeEdit::DaySection);
    }
    QDateEdit::keyPressEvent(event);
}
