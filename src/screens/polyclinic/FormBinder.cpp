/*
 * Binds line edits, plain-text memos and combo boxes to fields of an ExaminationForm, one widget
 * per field. User edits flow from a widget's change signal through userChanged into the form,
 * marked Origin::User. Every form change, whatever its origin, comes back through valueChanged
 * into show. show writes the widget under a QSignalBlocker, so the write never loops back as a
 * user edit. bind fills the widget with the form's current value before it connects, so that first
 * fill is not reported either.
 */
#include "FormBinder.h"

#include "ui/ComboValue.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSignalBlocker>

#include <algorithm>

FormBinder::FormBinder(ExaminationForm &form, QObject *parent)
    : QObject(parent)
    , m_form(form)
{
    connect(&m_form, &ExaminationForm::valueChanged, this, &FormBinder::show);
}

void FormBinder::bind(QLineEdit *edit, ExaminationForm::Field field)
{
    // QHash::insert replaces, so with two widgets bound to one field only the newer gets form
    // updates, while the older still writes through its own connection.
    m_widgets.insert(field, edit);
    show(field, m_form.value(field));
    connect(edit, &QLineEdit::textChanged, this,
            [this, field](const QString &text) { userChanged(field, text); });
}

void FormBinder::bind(QPlainTextEdit *memo, ExaminationForm::Field field)
{
    m_widgets.insert(field, memo);
    show(field, m_form.value(field));
    // Memo texts keep the "\r\n" line breaks the clinic's records are written with.
    connect(memo, &QPlainTextEdit::textChanged, this, [this, field, memo] {
        // The widget works with bare newlines, so "a\nb" typed by the user is stored as "a\r\nb";
        // show turns it back.
        userChanged(field, memo->toPlainText().replace(u'\n', QStringLiteral("\r\n")));
    });
}

void FormBinder::bind(QComboBox *combo, ExaminationForm::Field field)
{
    m_widgets.insert(field, combo);
    show(field, m_form.value(field));
    connect(combo, &QComboBox::currentTextChanged, this,
            [this, field](const QString &text) { userChanged(field, text); });
}

bool FormBinder::isBound(const QWidget *widget) const
{
    // A linear scan over the hash's values, since m_widgets is keyed by field and not by widget.
    return std::find(m_widgets.cbegin(), m_widgets.cend(), widget) != m_widgets.cend();
}

void FormBinder::userChanged(ExaminationForm::Field field, const QString &text)
{
    m_form.setValue(field, text, ExaminationForm::Origin::User);
}

void FormBinder::show(ExaminationForm::Field field, const QString &text)
{
    QWidget *widget = m_widgets.value(field);
    // Fields with no bound widget are skipped, so the form can change fields the screen does not
    // show.
    if (!widget)
        return;
    const QSignalBlocker blocker(widget);
    if (auto *edit = qobject_cast<QLineEdit *>(widget)) {
        // Writing only on a difference leaves the cursor and selection alone when the text already
        // matches.
        if (edit->text() != text)
            edit->setText(text);
    } else if (auto *memo = qobject_cast<QPlainTextEdit *>(widget)) {
        QString shown = text;
        shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        if (memo->toPlainText() != shown)
            memo->setPlainText(shown);
    } else if (auto *combo = qobject_cast<QComboBox *>(widget)) {
        if (combo->currentText() != text)
            ComboValue::set(combo, text);
    }
}
