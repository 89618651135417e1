#pragma once

#include <QColor>
#include <QToolButton>

// The service editor's colour box: shows a colour with its "#RRGGBB" name and lets the user
// choose another in the colour dialog.
class ColourPickButton : public QToolButton
{
    Q_OBJECT

public:
    explicit ColourPickButton(QWidget *parent = nullptr);

    QColor colour() const { return m_colour; }
    // Shows a colour without counting as the user's choice; an invalid one shows "no colour".
    void setColour(const QColor &colour);
    // The user's choice, as if made in the dialog.
    void choose(const QColor &colour);

signals:
    void colourChosen(const QColor &colour);

private:
    void pick();

    QColor m_colour;
};
