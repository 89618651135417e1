#pragma once

#include <QApplication>
#include <QTableView>
#include <QTest>

// Finding and driving widgets in the screen tests.
namespace GuiTesting {

// The child of that objectName; the test stops when there is none.
template <typename T>
T *child(const QObject *parent, const QString &name)
{
    T *found = parent->findChild<T *>(name);
    if (!found)
        qFatal("no child %s", qPrintable(name));
    return found;
}

// The visible top-level window of that type, if one is open.
template <typename T>
T *topLevel()
{
    for (QWidget *window : QApplication::topLevelWidgets())
        if (auto *found = qobject_cast<T *>(window); found && found->isVisible())
            return found;
    return nullptr;
}

// A double click on a row, as a user makes it (a bare mouseDClick does not make a view emit
// doubleClicked).
inline void doubleClickRow(QTableView *view, int row, int column = 1)
{
    const QPoint point = view->visualRect(view->model()->index(row, column)).center();
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, point);
    QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, point);
}

} // namespace GuiTesting
