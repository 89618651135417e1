/*
 * Implements a masked line edit for dates, times or both: the mask comes from DateTimeInput's
 * blank form, every read goes through DateTimeInput::read on the displayed text, and the digit
 * runs of that form are the parts that clicks, focus, separators and Up/Down select and step. Each
 * text change reaches takeText, which announces a new valid value once. A popup calendar writes
 * its chosen day back through setDateTime.
 */
#include "TypedDateTimeEdit.h"

#include "ui/InputRules.h"

#include <QAction>
#include <QCalendarWidget>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QScreen>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace {

using DateTimeInput::Kind;
using State = DateTimeInput::Reading::State;

constexpr QChar Blank = u'_';

// The calendar a date box opens: choosing a day puts it into the box and closes it.
class CalendarPopup : public QFrame
{
public:
    CalendarPopup(TypedDateTimeEdit *box, const QDateTime &start)
        : QFrame(box, Qt::Popup)
        , m_calendar(new QCalendarWidget(this))
    {
        setAttribute(Qt::WA_DeleteOnClose);
        setFrameShape(QFrame::StyledPanel);
        m_calendar->setObjectName(QStringLiteral("takvim"));
        m_calendar->setDateRange(QDate(DateTimeInput::FirstYear, 1, 1),
                                 QDate(DateTimeInput::LastYear, 12, 31));
        m_calendar->setSelectedDate(start.date());
        m_calendar->setGridVisible(true);
        auto *layout = new QVBoxLayout(this);
        layout->setContentsMargins(1, 1, 1, 1);
        layout->addWidget(m_calendar);
        // A date-and-time box keeps the time it held when the calendar opened; a date box gets
        // midnight. Focus returns with PopupFocusReason, which focusInEvent does not answer by
        // selecting the first part.
        const auto choose = [this, box, time = start.time()](const QDate &date) {
            box->setDateTime(QDateTime(date, box->kind() == Kind::DateTime ? time : QTime(0, 0)));
            close();
            box->setFocus(Qt::PopupFocusReason);
        };
        connect(m_calendar, &QCalendarWidget::clicked, this, choose);
        connect(m_calendar, &QCalendarWidget::activated, this, choose);
    }

    void showBelow(QWidget *box)
    {
        adjustSize();
        QPoint at = box->mapToGlobal(QPoint(0, box->height()));
        if (const QScreen *screen = box->screen()) {
            const QRect room = screen->availableGeometry();
            // A popup that would pass the screen's bottom opens above the box; the x clamp keeps
            // it on screen, and one wider than the screen starts at its left edge.
            if (at.y() + height() > room.bottom())
                at.setY(box->mapToGlobal(QPoint(0, 0)).y() - height());
            at.setX(std::clamp(at.x(), room.left(), std::max(room.left(), room.right() - width())));
        }
        move(at);
        show();
        m_calendar->setFocus(Qt::PopupFocusReason);
    }

private:
    QCalendarWidget *m_calendar;
};

// The calendar's opener: the small downward triangle of a list box, in the text's colour.
QIcon openerIcon(const QColor &colour)
{
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(colour);
    painter.drawPolygon(QPolygonF({QPointF(4, 6), QPointF(12, 6), QPointF(8, 11)}));
    return QIcon(pixmap);
}

} // namespace

TypedDateTimeEdit::TypedDateTimeEdit(QWidget *parent)
    : TypedDateTimeEdit(Kind::DateTime, parent)
{
}

TypedDateTimeEdit::TypedDateTimeEdit(Kind kind, QWidget *parent)
    : QLineEdit(parent)
    , m_kind(kind)
{
    // The form's digit places become "9", a required digit, with Blank shown in empty places; a
    // form "__.__.____" gives the mask "99.99.9999;_".
    QString mask = DateTimeInput::blankForm(kind);
    mask.replace(Blank, u'9');
    setInputMask(mask + QStringLiteral(";") + Blank);
    if (kind != Kind::Time) {
        QAction *calendar =
            addAction(openerIcon(palette().color(QPalette::Text)), QLineEdit::TrailingPosition);
        calendar->setObjectName(QStringLiteral("takvimAc"));
        calendar->setToolTip(QStringLiteral("Takvim (F4)"));
        connect(calendar, &QAction::triggered, this, &TypedDateTimeEdit::openCalendar);
    }
    // Sized for a sample value with wide digits plus two "M" widths, and 28 or 12 more pixels with
    // or without the calendar opener.
    const QString widest =
        DateTimeInput::format(kind, QDateTime(QDate(2000, 10, 30), QTime(20, 0)));
    setMinimumWidth(fontMetrics().horizontalAdvance(widest + QStringLiteral("MM")) +
                    (kind != Kind::Time ? 28 : 12));
    connect(this, &QLineEdit::textChanged, this, &TypedDateTimeEdit::takeText);
}

DateTimeInput::Reading TypedDateTimeEdit::reading() const
{
    return DateTimeInput::read(m_kind, displayText());
}

QDateTime TypedDateTimeEdit::dateTime() const
{
    return reading().value;
}

QDate TypedDateTimeEdit::date() const
{
    return m_kind == Kind::Time ? QDate() : dateTime().date();
}

QTime TypedDateTimeEdit::time() const
{
    return m_kind == Kind::Date ? QTime() : dateTime().time();
}

void TypedDateTimeEdit::setDateTime(const QDateTime &value)
{
    // A screen that shows again what the box holds leaves the typing where it is.
    const QString text = DateTimeInput::format(m_kind, value);
    if (text == displayText())
        return;
    setText(text);
    // A blocked box hears no textChanged, yet must know what it shows.
    if (signalsBlocked())
        takeText();
}

void TypedDateTimeEdit::setDate(const QDate &date)
{
    // A date-and-time box keeps its valid time; otherwise the time is midnight.
    setDateTime(
        QDateTime(date, m_kind == Kind::DateTime && time().isValid() ? time() : QTime(0, 0)));
}

void TypedDateTimeEdit::setTime(const QTime &time)
{
    setDateTime(QDateTime(QDate(2000, 1, 1), time));
}

QString TypedDateTimeEdit::refusal() const
{
    const DateTimeInput::Reading read = reading();
    // A blank box is refused only when blanks are not allowed; any other reading is judged by
    // problemText from its state.
    if (read.state == State::Blank)
        return m_blankAllowed ? QString() : DateTimeInput::blankText(InputRules::labelOf(this));
    return DateTimeInput::problemText(m_kind, InputRules::labelOf(this), displayText(), read.state);
}

// Each run of Blank in the blank form is one part; for a form like "__.__.____" the parts are
// (0,2), (3,2) and (6,4).
QList<TypedDateTimeEdit::Part> TypedDateTimeEdit::parts() const
{
    const QString form = DateTimeInput::blankForm(m_kind);
    QList<Part> found;
    for (int i = 0; i < form.size(); ++i) {
        if (form[i] != Blank)
            continue;
        if (found.isEmpty() || found.last().start + found.last().length != i)
            found.append({i, 0});
        ++found.last().length;
    }
    return found;
}

void TypedDateTimeEdit::selectPartAt(int position)
{
    const QList<Part> all = parts();
    for (const Part &part : all) {
        // A position at a part's end still belongs to it, so with the parts above positions 0 to 2
        // select the day and 3 to 5 the month; past all parts the last is selected.
        if (position <= part.start + part.length) {
            setSelection(part.start, part.length);
            return;
        }
    }
    setSelection(all.last().start, all.last().length);
}

void TypedDateTimeEdit::takeText()
{
    const DateTimeInput::Reading read = reading();
    // A blank box forgets the last value, so the same value typed again afterwards is announced
    // anew.
    if (read.state == State::Blank) {
        m_shown = QDateTime();
        return;
    }
    // A text that reads as no value, or as the value last announced, emits nothing.
    if (!read.isValid() || read.value == m_shown)
        return;
    m_shown = read.value;
    emit dateTimeChanged(m_shown);
    if (m_kind != Kind::Time)
        emit dateChanged(m_shown.date());
    if (m_kind != Kind::Date)
        emit timeChanged(m_shown.time());
}

QDateTime TypedDateTimeEdit::startingValue() const
{
    const DateTimeInput::Reading read = reading();
    return read.isValid() ? read.value : QDateTime(QDate::currentDate(), QTime(0, 0));
}

void TypedDateTimeEdit::showHeld(const QDateTime &value)
{
    // The blocker silences the change signals while setDateTime still calls takeText, so m_shown
    // follows the shown value.
    const QSignalBlocker blocker(this);
    setDateTime(value);
}

void TypedDateTimeEdit::stepPart(int steps)
{
    if (isReadOnly())
        return;
    const DateTimeInput::Reading read = reading();
    // A text that is no value is left as typed; a blank box gets startingValue without a step.
    if (!read.isValid() && read.state != State::Blank)
        return;
    // The part stepped is the first whose end is at or past the cursor or selection start, or else
    // the last.
    const int position = hasSelectedText() ? selectionStart() : cursorPosition();
    int index = 0;
    const QList<Part> all = parts();
    while (index + 1 < all.size() && position > all[index].start + all[index].length)
        ++index;
    QDateTime value = startingValue();
    if (read.isValid()) {
        // Parts in form order: day, month, year, hour, minute (a time box has the last two).
        const int part = m_kind == Kind::Time ? index + 3 : index;
        switch (part) {
        case 0:
            // Days and months roll over; addMonths keeps the day within the new month, so 31.01
            // plus one month is the last day of February.
            value = value.addDays(steps);
            break;
        case 1:
            value = value.addMonths(steps);
            break;
        case 2:
            value = value.addYears(steps);
            break;
        case 3:
            // Only the time changes, so hours and minutes wrap within the same date: 23:30 plus
            // one hour gives 00:30 of that day.
            value.setTime(value.time().addSecs(steps * 3600));
            break;
        default:
            value.setTime(value.time().addSecs(steps * 60));
            break;
        }
        if (value.date().year() < DateTimeInput::FirstYear ||
            value.date().year() > DateTimeInput::LastYear)
            return;
    }
    setDateTime(value);
    setSelection(all[index].start, all[index].length);
}

void TypedDateTimeEdit::padSingleDigits()
{
    QString text = displayText();
    bool padded = false;
    for (const Part &part : parts()) {
        // Only two-digit parts with one digit typed are padded: "3_" becomes "03"; a partly typed
        // year is left alone.
        if (part.length == 2 && text[part.start].isDigit() && text[part.start + 1] == Blank) {
            text[part.start + 1] = text[part.start];
            text[part.start] = u'0';
            padded = true;
        }
    }
    if (padded)
        setText(text);
}

void TypedDateTimeEdit::markRefusal()
{
    const QString refused = refusal();
    const DateTimeInput::Reading read = reading();
    // A blank box is not marked even when blanks are refused; that is left to refusal() where the
    // screen stores the value.
    if (refused.isEmpty() || read.state == State::Blank)
        return;
    InputRules::markRefusal(this, refused);
}

void TypedDateTimeEdit::openCalendar()
{
    if (isReadOnly())
        return;
    // The popup has WA_DeleteOnClose, so it frees itself once closed.
    auto *popup = new CalendarPopup(this, startingValue());
    popup->showBelow(this);
}

void TypedDateTimeEdit::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Up:
        stepPart(1);
        return;
    case Qt::Key_Down:
        if (event->modifiers() & Qt::AltModifier && m_kind != Kind::Time)
            openCalendar();
        else
            stepPart(-1);
        return;
    case Qt::Key_F4:
        if (m_kind != Kind::Time) {
            openCalendar();
            return;
        }
        break;
    default:
        break;
    }
    const QString text = event->text();
    // Any printable non-digit key is swallowed, so it never changes the text.
    if (!text.isEmpty() && text.front().isPrint() && !text.front().isDigit()) {
        // A separator typed ends the part: "3." is the 3rd; anything else is no digit.
        if (QStringLiteral(".:/, -").contains(text.front())) {
            // Taken before padding, since setText moves the cursor: after typing "3" in the day
            // the cursor is at 1, padding gives "03", and the month, the first part starting at or
            // after 1, is selected.
            const int position = hasSelectedText() ? selectionStart() : cursorPosition();
            padSingleDigits();
            for (const Part &part : parts())
                if (part.start >= position) {
                    setSelection(part.start, part.length);
                    break;
                }
        }
        event->accept();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

void TypedDateTimeEdit::mouseReleaseEvent(QMouseEvent *event)
{
    QLineEdit::mouseReleaseEvent(event);
    // A click (not a drag) selects its part, so the digits typed next replace it.
    if (!hasSelectedText())
        selectPartAt(cursorPosition());
}

void TypedDateTimeEdit::focusInEvent(QFocusEvent *event)
{
    QLineEdit::focusInEvent(event);
    // Keyboard and other focus select the first part; mouse focus is left to mouseReleaseEvent,
    // and the calendar's return selects nothing here.
    if (event->reason() == Qt::TabFocusReason || event->reason() == Qt::BacktabFocusReason ||
        event->reason() == Qt::ShortcutFocusReason || event->reason() == Qt::OtherFocusReason)
        selectPartAt(0);
}

void TypedDateTimeEdit::focusOutEvent(QFocusEvent *event)
{
    QLineEdit::focusOutEvent(event);
    // Losing focus to the calendar neither pads nor marks the box, since its value is still being
    // chosen.
    if (event->reason() == Qt::PopupFocusReason)
        return;
    padSingleDigits();
    markRefusal();
}
