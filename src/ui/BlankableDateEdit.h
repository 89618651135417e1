#pragma once

#include <QDateEdit>

#include <optional>

// A date picker that can show nothing. While blank it still holds a date (a preset or the
// last one shown), which appears as soon as the user clicks the picker or starts to type or
// step a date; Ctrl+Delete blanks it again. Tabbing through a blank picker leaves it blank.
class BlankableDateEdit : public QDateEdit
{
    Q_OBJECT

public:
    explicit BlankableDateEdit(QWidget *parent = nullptr);

    bool isBlank() const { return m_blank; }
    // Blank, holding preset for when the user opens it.
    void setBlank(const QDate &preset);
    // Shows date; an invalid date blanks the picker, keeping the date it holds.
    void showDate(const QDate &date);
    // The date shown, or nullopt while blank.
    std::optional<QDate> chosenDate() const;
    // The date shown, or the one held while blank.
    QDate heldDate() const;

signals:
    // The picker went blank or started to show its date (no date changed by that).
    void shownChanged(bool shown);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    // A click on the text goes to the line edit inside, not to the picker.
    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void setBlankState(bool blank);

    bool m_blank = false;
    QDate m_held;
};
