/*
 * Regroups a grid's widgets into captioned fields and lays them out again in as many field columns
 * as the owner's width allows. The constructor reads the fields once from the grid's current
 * positions, so the grid must be filled before install. After that, an event filter on the owner
 * works out the column count on each resize, and place() rebuilds the grid only when that count
 * changes.
 */
#include "GridReflow.h"

#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QWidget>

#include <algorithm>

void GridReflow::install(QGridLayout *grid, int mostColumns)
{
    // The grid must already belong to a widget: that widget owns the reflow object and gets its
    // event filter, and nothing else keeps the pointer.
    new GridReflow(grid, mostColumns, grid->parentWidget());
}

GridReflow::GridReflow(QGridLayout *grid, int mostColumns, QWidget *owner)
    : QObject(owner)
    , m_grid(grid)
    , m_mostColumns(mostColumns)
{
    // The fields in reading order: row by row, left to right.
    QList<std::pair<std::pair<int, int>, QWidget *>> cells;
    for (int i = 0; i < grid->count(); ++i) {
        int row = 0, column = 0, rowSpan = 0, columnSpan = 0;
        grid->getItemPosition(i, &row, &column, &rowSpan, &columnSpan);
        if (QWidget *widget = grid->itemAt(i)->widget())
            cells.append({{row, column}, widget});
    }
    std::sort(cells.begin(), cells.end(),
              [](const auto &a, const auto &b) { return a.first < b.first; });
    for (const auto &[position, widget] : cells) {
        const auto *label = qobject_cast<QLabel *>(widget);
        // The first widget always opens a field; after that, each label with a buddy opens a new
        // one and any other widget joins the field before it. For example, [label A, edit A,
        // button, label B, edit B] gives the fields [[label A, edit A, button], [label B, edit
        // B]].
        if (m_fields.isEmpty() || (label && label->buddy()))
            m_fields.append(QList<QWidget *>());
        m_fields.last().append(widget);
    }
    owner->installEventFilter(this);
    // m_columns starts at 0, so this first call always lays the grid out, one field a row, until
    // the first resize.
    place(1);
}

int GridReflow::columnsFor(int width) const
{
    // The widest part of each place in a field, as each field asks at the least.
    QList<int> parts;
    for (const QList<QWidget *> &field : m_fields)
        for (qsizetype part = 0; part < field.size(); ++part) {
            if (parts.size() <= part)
                parts.append(0);
            const QWidget *widget = field[part];
            parts[part] = std::max(
                parts[part], std::max(widget->minimumSizeHint().width(), widget->minimumWidth()));
        }
    int fieldWidth = 0;
    for (int part : parts)
        fieldWidth += part;
    // A negative spacing is counted as none.
    const int spacing = std::max(m_grid->horizontalSpacing(), 0);
    const QMargins margins = m_grid->contentsMargins();
    // Counts are tried from the most downward and the first that fits wins; 1 is the answer even
    // when a single field does not fit. Example: parts 80 and 120 make fieldWidth 200; with 3
    // columns, spacing 6 and margins 9 and 9, needed is 600 + (6 − 1) × 6 + 18 = 648.
    for (int columns = m_mostColumns; columns > 1; --columns) {
        const int needed = columns * fieldWidth + (columns * int(parts.size()) - 1) * spacing +
                           margins.left() + margins.right();
        if (needed <= width)
            return columns;
    }
    return 1;
}

void GridReflow::place(int columns)
{
    if (columns == m_columns)
        return;
    m_columns = columns;
    // The widgets are only taken out of the layout, not deleted, so they can be added again at
    // their new cells.
    for (const QList<QWidget *> &field : std::as_const(m_fields))
        for (QWidget *widget : field)
            m_grid->removeWidget(widget);
    // Stretches left from an earlier, wider layout are cleared, since those columns may now hold
    // captions.
    for (int column = 0; column < m_grid->columnCount(); ++column)
        m_grid->setColumnStretch(column, 0);
    for (qsizetype index = 0; index < m_fields.size(); ++index) {
        const QList<QWidget *> &field = m_fields[index];
        const int row = int(index) / columns;
        // Each field takes as many grid columns as it has parts. Example: field 4 with 3 columns
        // and 2 parts goes to row 1, grid columns 2 and 3.
        const int first = int(index % columns) * int(field.size());
        for (qsizetype part = 0; part < field.size(); ++part) {
            m_grid->addWidget(field[part], row, first + int(part));
            // Captions keep their width; the boxes and what stands beside them share the rest.
            if (part > 0)
                m_grid->setColumnStretch(first + int(part), 1);
        }
    }
}

bool GridReflow::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Resize) {
        const auto *owner = static_cast<QWidget *>(watched);
        int width = owner->contentsRect().width();
        // A grid inside the owner's own layout has that layout's margins around it too.
        if (owner->layout() && owner->layout() != m_grid) {
            const QMargins outer = owner->layout()->contentsMargins();
            width -= outer.left() + outer.right();
        }
        place(columnsFor(width));
    }
    // The event is passed on, not consumed.
    return QObject::eventFilter(watched, event);
}
