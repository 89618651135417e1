#pragma once

#include <QList>

class QAction;
class QTableView;

// The look and behaviour every list of the program shares: whole-row selection painted dark
// navy, alternating row shades, read-only cells, no row numbers, columns fitted to
// their contents whenever the rows are read again. Call it after the model is set.
namespace ClinicGrid {

void setUp(QTableView *view);

// Actions on one row, offered by a right click on the row (which becomes the current one).
// They act on the view's current row; an action with a shortcut takes it while the view has
// the focus.
void addRowActions(QTableView *view, const QList<QAction *> &actions);

// How a list's columns share its width. On a narrow screen the yielding columns give up their
// width, each in proportion to what it can give and down to its header text, so that the other
// columns (dates, T.C. numbers) stay whole without scrolling sideways; a cut text ends in "…" and
// shows whole as the cell's tool tip. On a wide one the filling column takes the room left over.
struct WidthRules
{
    QList<int> yielding;
    int filling = -1;
};

void fitWidth(QTableView *view, const WidthRules &rules);

} // namespace ClinicGrid
