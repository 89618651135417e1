#pragma once

#include "ui/TypedDateTimeEdit.h"

#include <optional>

// A date box that may show nothing. While blank it still holds a date (a preset or the last
// one shown), which appears as soon as the user clicks the box, steps it or opens its
// calendar; digits typed into a blank box are the date. Ctrl+Delete blanks it again, and
// tabbing through a blank box leaves it blank.
class BlankableDateEdit : public DateEdit
{
    Q_OBJECT

public:
    explicit BlankableDateEdit(QWidget *parent = nullptr);

    bool isBlank() const;
    // Blank, holding preset for when the user opens it.
    void setBlank(const QDate &preset);
    // Shows date; an invalid date blanks the box, keeping the date it holds.
    void showDate(const QDate &date);
    // The date shown, or nullopt while blank (or while the text typed is no date, which
    // refusal() names).
    std::optional<QDate> chosenDate() const;
    // The date shown, or the one held while blank.
    QDate heldDate() const;

signals:
    // The box went blank or started to show a date (no date changed by that).
    void shownChanged(bool shown);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    QDateTime startingValue() const override;
    void takeText() override;

private:
    bool m_wasBlank = true;
    QDate m_held;
};
