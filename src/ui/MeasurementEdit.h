#pragma once

#include "core/MeasurementInput.h"

#include <QLineEdit>

// A box for one ultrasound measurement. It shows its unit at its right end, takes what a
// doctor types (a number in its unit, written as doctors write it, or a note), and marks a
// number that is plainly in the other unit when it is left (see MeasurementInput); the screen
// refuses to store it with the same message.
class MeasurementEdit : public QLineEdit
{
    Q_OBJECT

public:
    explicit MeasurementEdit(QWidget *parent = nullptr);

    void setRule(const MeasurementInput::Rule &rule);
    // Why the text cannot be stored, naming the box and its unit; empty when it can.
    QString refusal() const;

    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    int unitWidth() const;

    MeasurementInput::Rule m_rule = MeasurementInput::Bpd;
};
