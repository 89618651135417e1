/*
 * Connects each button's click to an information message with Text. The prompter is captured by
 * reference, so it must outlive the buttons.
 */
#include "NotReady.h"

#include "core/Prompter.h"

#include <QAbstractButton>

namespace NotReady {

void wire(const QList<QAbstractButton *> &buttons, Prompter &prompter)
{
    for (QAbstractButton *button : buttons)
        QObject::connect(button, &QAbstractButton::clicked, button,
                         [&prompter] { prompter.inform(Text); });
}

} // namespace NotReady
