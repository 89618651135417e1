#include "FormDialog.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace FormDialog {

// Lays out a dialog's captioned fields in a form above a right-aligned row holding KAYDET and
// KAPAT. KAPAT closes the dialog; KAYDET is returned unconnected for the caller to wire.
QPushButton *lay(QWidget *dialog, const QList<Field> &fields)
{
    auto *form = new QFormLayout;
    for (const auto &[caption, field] : fields) {
        // A caption "Ad Soyad:" becomes the accessible name "Ad Soyad"; a name the caller already
        // set is kept.
        form->addRow(caption, field);
        // Messages about the field name it as its caption does.
        if (field->accessibleName().isEmpty())
            field->setAccessibleName(QString(caption).remove(u':').trimmed());
    }
    auto *save = new QPushButton(QStringLiteral("KAYDET"), dialog);
    save->setObjectName(QStringLiteral("kaydetButton"));
    auto *close = new QPushButton(QStringLiteral("KAPAT"), dialog);
    close->setObjectName(QStringLiteral("kapatButton"));
    QObject::connect(close, &QPushButton::clicked, dialog, &QWidget::close);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(save);
    buttons->addWidget(close);
    // Built with dialog as its parent, the layout becomes the dialog's layout and owns the form
    // and button rows.
    auto *layout = new QVBoxLayout(dialog);
    layout->addLayout(form);
    layout->addLayout(buttons);
    return save;
}

} // namespace FormDialog
