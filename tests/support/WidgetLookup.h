#pragma once

#include <QAbstractItemModel>
#include <QString>
#include <QTableView>
#include <QTest>

// The control of that objectName below parent; the test stops when there is none.
template <typename T>
T *child(QObject *parent, const QString &name)
{
    T *found = parent->findChild<T *>(name);
    if (!found)
        qFatal("no child %s", qPrintable(name));
    return found;
}

// Double-clicks a row of a shown view on the cell in column, as a user does (a double click
// alone does not reach the view offscreen).
inline void doubleClickRow(QTableView *view, int row, int column = 0)
{
    const QPoint point = view->visualRect(view->model()->index(row, column)).center();
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, point);
    QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, point);
}
