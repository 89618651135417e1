#pragma once

#include "core/DateTimeInput.h"

#include <QLineEdit>

// A date, time or date-and-time box that takes what is typed digit by digit into its fixed
// form ("31.10.2026", "23:30"): the digits typed are the value, whatever the box showed
// before. A click selects the part under it (day, month, year, hour, minute) so that digits
// typed replace that part; Up and Down step it; F4 or Alt+Down opens a calendar. A text that
// is no value stays as typed, is marked when the box is left, and is refused (refusal()) where
// the screen stores it, never read as another value.
class TypedDateTimeEdit : public QLineEdit
{
    Q_OBJECT

public:
    using Kind = DateTimeInput::Kind;

    // A date-and-time box.
    explicit TypedDateTimeEdit(QWidget *parent = nullptr);
    TypedDateTimeEdit(Kind kind, QWidget *parent);

    Kind kind() const { return m_kind; }
    DateTimeInput::Reading reading() const;
    // The value typed; invalid while the box is blank or holds no value.
    QDateTime dateTime() const;
    QDate date() const;
    QTime time() const;
    // Shows the value; an invalid one blanks the box.
    void setDateTime(const QDateTime &value);
    void setDate(const QDate &date);
    void setTime(const QTime &time);

    // Whether the box may be left blank where it is stored (not by default).
    void setBlankAllowed(bool allowed) { m_blankAllowed = allowed; }
    bool blankAllowed() const { return m_blankAllowed; }
    // Why what the box holds cannot be stored, naming the box as its screen labels it
    // (InputRules::labelOf); empty when it can.
    QString refusal() const;

    // Selects the part (day, month, year, hour, minute) at a text position.
    void selectPartAt(int position);

signals:
    // The box came to show another value (typed, stepped, chosen or set).
    void dateTimeChanged(const QDateTime &value);
    void dateChanged(const QDate &date);
    void timeChanged(const QTime &time);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

    // The value the calendar opens on and Up and Down step from while the box holds none.
    virtual QDateTime startingValue() const;
    // Shows a value the box held all along, announcing no change.
    void showHeld(const QDateTime &value);
    // Follows a new text of the box, typed or set (also while its signals are blocked).
    virtual void takeText();

private:
    struct Part
    {
        int start;
        int length;
    };

    QList<Part> parts() const;
    void stepPart(int steps);
    void padSingleDigits();
    void markRefusal();
    void openCalendar();

    Kind m_kind;
    bool m_blankAllowed = false;
    QDateTime m_shown; // the last value announced
};

// A date box ("31.10.2026").
class DateEdit : public TypedDateTimeEdit
{
    Q_OBJECT

public:
    explicit DateEdit(QWidget *parent = nullptr)
        : TypedDateTimeEdit(Kind::Date, parent)
    {
    }
};

// A time box ("23:30").
class TimeEdit : public TypedDateTimeEdit
{
    Q_OBJECT

public:
    explicit TimeEdit(QWidget *parent = nullptr)
        : TypedDateTimeEdit(Kind::Time, parent)
    {
    }
};
