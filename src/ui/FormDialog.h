#pragma once

#include <QList>
#include <QString>

#include <utility>

class QPushButton;
class QWidget;

// The small entry dialogs' layout: captioned fields one under the other, "KAYDET" and
// "KAPAT" at the bottom right. "KAPAT" closes the dialog; the caller connects "KAYDET".
namespace FormDialog {

using Field = std::pair<QString, QWidget *>;

// Lays the fields out in dialog; returns its "KAYDET" button.
QPushButton *lay(QWidget *dialog, const QList<Field> &fields);

} // namespace FormDialog
