#pragma once

#include <QList>
#include <QString>

class Prompter;
class QAbstractButton;

// Controls whose work comes with a later version of the program say so, in one wording,
// rather than doing nothing.
namespace NotReady {

inline const QString Text = QStringLiteral("Bu bölüm henüz hazırlanıyor. Programın bir sonraki "
                                           "sürümünde kullanımınıza sunulacaktır.");

// Each button tells Text when clicked.
void wire(const QList<QAbstractButton *> &buttons, Prompter &prompter);

} // namespace NotReady
