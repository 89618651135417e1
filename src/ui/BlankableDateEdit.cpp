/*
 * A date box that may be blank while still holding a date. takeText keeps the last valid date
 * shown and emits shownChanged only when the box changes between blank and shown. A click, a step
 * starting from startingValue, or Ctrl+Delete moves the box between those two states.
 */
#include "BlankableDateEdit.h"

#include <QKeyEvent>

BlankableDateEdit::BlankableDateEdit(QWidget *parent)
    : DateEdit(parent)
{
    setBlankAllowed(true);
    setToolTip(QStringLiteral("Tarihi silmek için Ctrl+Delete"));
}

bool BlankableDateEdit::isBlank() const
{
    return reading().state == DateTimeInput::Reading::State::Blank;
}

void BlankableDateEdit::takeText()
{
    DateEdit::takeText();
    const bool blank = isBlank();
    // Only a real date replaces the held one, so blanking the box keeps the last date for the next
    // click.
    if (!blank && date().isValid())
        m_held = date();
    // m_wasBlank starts true, so the first date taken emits shownChanged(true) exactly once.
    if (blank == m_wasBlank)
        return;
    m_wasBlank = blank;
    emit shownChanged(!blank);
}

void BlankableDateEdit::setBlank(const QDate &preset)
{
    setDateTime(QDateTime());
    m_held = preset;
}

void BlankableDateEdit::showDate(const QDate &date)
{
    if (date.isValid())
        setDate(date);
    else
        setDateTime(QDateTime());
}

std::optional<QDate> BlankableDateEdit::chosenDate() const
{
    const QDate shown = date();
    if (!shown.isValid())
        return std::nullopt;
    return shown;
}

QDate BlankableDateEdit::heldDate() const
{
    const QDate shown = date();
    return shown.isValid() ? shown : m_held;
}

QDateTime BlankableDateEdit::startingValue() const
{
    const QDate shown = date();
    // While blank with a valid held date, stepping or opening the calendar starts from the held
    // date at midnight instead of the base class's starting value.
    if (shown.isValid() || !m_held.isValid())
        return DateEdit::startingValue();
    return QDateTime(m_held, QTime(0, 0));
}

void BlankableDateEdit::mousePressEvent(QMouseEvent *event)
{
    if (isBlank() && m_held.isValid() && !isReadOnly()) {
        showHeld(QDateTime(m_held, QTime(0, 0)));
        // Shown, though no date changed.
        emit shownChanged(true);
    }
    DateEdit::mousePressEvent(event);
}

void BlankableDateEdit::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Delete && event->modifiers() & Qt::ControlModifier) {
        setDateTime(QDateTime());
        return;
    }
    DateEdit::keyPressEvent(event);
}
