#pragma once

#include <QLineEdit>

// A mobile telephone box: "05" and nine digits. The prefix is fixed; a click or the focus puts
// the caret at the first blank after it, so the digits typed always land.
class PhoneEdit : public QLineEdit
{
    Q_OBJECT

public:
    explicit PhoneEdit(QWidget *parent = nullptr);

    // "05" followed by the digits typed so far.
    QString phoneText() const;
    // Shows a stored number; an empty one leaves the bare prefix.
    void setPhoneText(const QString &phone);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;

private:
    void moveToFirstBlank();
};
