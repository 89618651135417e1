#pragma once

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>

#include <source_location>
#include <type_traits>

// Finding and driving widgets in the screen tests.
namespace GuiTesting {

// The child of that objectName. When there is none the test fails where it asked, and acts on
// an unseen stand-in from then on, so that the other tests still run.
template <typename T>
T *child(const QObject *parent, const QString &name,
         std::source_location where = std::source_location::current())
{
    if (T *found = parent->findChild<T *>(name))
        return found;
    QTest::qFail(qPrintable(QStringLiteral("no child %1").arg(name)), where.file_name(),
                 int(where.line()));
    using StandIn = std::conditional_t<std::is_same_v<T, QAbstractButton>, QPushButton, T>;
    static T *const standIn = new StandIn;
    return standIn;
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

// A click on a text box at the character at position, as a user puts the caret there.
inline void clickAtCharacter(QLineEdit *edit, int position)
{
    const int y = edit->height() / 2;
    int x = 1;
    while (x < edit->width() - 1 && edit->cursorPositionAt(QPoint(x, y)) < position)
        ++x;
    // Inside the character, not on its left edge.
    x += edit->fontMetrics().averageCharWidth() / 2;
    QTest::mouseClick(edit, Qt::LeftButton, {}, QPoint(x, y));
}

} // namespace GuiTesting
