#include "NotReady.h"

#include "core/Prompter.h"

#include <QAbstractButton>
#include <QTableView>

namespace NotReady {

void wire(const QList<QAbstractButton *> &buttons, Prompter &prompter)
{
    for (QAbstractButton *button : buttons)
        QObject::connect(button, &QAbstractButton::clicked, button,
                         [&prompter] { prompter.inform(Text); });
}

void wireRowMenu(QTableView *view, Prompter &prompter)
{
    view->setContextMenuPolicy(Qt::CustomContextMenu);
    QObject::connect(view, &QWidget::customContextMenuRequested, view,
                     [view, &prompter](const QPoint &at) {
                         if (view->indexAt(at).isValid())
                             prompter.inform(Text);
                     });
}

} // namespace NotReady
