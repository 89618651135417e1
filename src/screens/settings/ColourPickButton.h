#pragma once

#include <QColor>
#include <QToolButton>

class Choosers;

// The service editor's colour box: shows a colour with its "#RRGGBB" name and lets the user
// choose another in the colour chooser.
class ColourPickButton : public QToolButton
{
    Q_OBJECT

public:
    explicit ColourPickButton(QWidget *parent = nullptr);

    // Where a click asks for the colour; until it is set a click does nothing.
    void setChoosers(Choosers *choosers) { m_choosers = choosers; }

    QColor colour() const { return m_colour; }
    // Shows a colour without counting as the user's choice; an invalid one shows "no colour".
    void setColour(const QColor &colour);

signals:
    void colourChosen(const QColor &colour);

private:
    void pick();

    QColor m_colour;
    Choosers *m_choosers = nullptr;
};
