#pragma once

#include "core/PhoneNumber.h"

#include <QLineEdit>

// A telephone box that takes a number as people write it ("0532 111 22 33",
// "+90 532 111 22 33"); only digits and the signs numbers are written with go in. The screen's
// workflow keeps the number in its one stored form (PhoneNumber); a number that is none is
// marked when the box is left. A number stored earlier in another form shows as it is.
class PhoneEdit : public QLineEdit
{
    Q_OBJECT

public:
    explicit PhoneEdit(QWidget *parent = nullptr);

    // Mobile numbers by default (they receive the clinic's SMS).
    void setKind(PhoneNumber::Kind kind) { m_kind = kind; }
    PhoneNumber::Kind kind() const { return m_kind; }

    // The number as typed.
    QString phoneText() const;
    void setPhoneText(const QString &phone);

protected:
    void focusOutEvent(QFocusEvent *event) override;

private:
    PhoneNumber::Kind m_kind = PhoneNumber::Kind::Mobile;
};
