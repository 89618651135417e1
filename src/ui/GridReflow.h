#pragma once

#include <QList>
#include <QObject>

class QGridLayout;
class QWidget;

// Lays out the fields of a grid (each a captioned box: the caption, the box and what else
// stands beside it) in as many columns of fields as its width allows, up to a most, again
// whenever the width changes: a narrow screen shows one field a line, whole, a wide one uses
// its room. A field starts at each label that names a box (its buddy); the box columns take the
// room left over.
class GridReflow : public QObject
{
public:
    static void install(QGridLayout *grid, int mostColumns);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    GridReflow(QGridLayout *grid, int mostColumns, QWidget *owner);

    int columnsFor(int width) const;
    void place(int columns);

    QGridLayout *m_grid;
    int m_mostColumns;
    int m_columns = 0;
    QList<QList<QWidget *>> m_fields;
};
