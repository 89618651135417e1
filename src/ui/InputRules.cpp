/*
 * Holds the input rules the screens share: validators and length caps for text boxes, captions for
 * messages, and tooltip and colour signs for refused input. limitText and markRefusal record on
 * the widget, through dynamic properties, that their handlers are connected, so calling them again
 * adds no second handler. keepWhole sets a property that limitTexts reads. labelOf tries the
 * accessible name, then a buddy label, then the layout neighbour, then the placeholder.
 */
#include "InputRules.h"

#include "core/Prompter.h"
#include "ui/TypedDateTimeEdit.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRegularExpressionValidator>
#include <QTextCursor>
#include <QToolTip>

namespace InputRules {

namespace {

// Dynamic property names set on the widgets themselves, so that later calls can see what earlier
// ones did.
const char *const LimitedProperty = "korvelaLimited";
const char *const MarkedProperty = "korvelaMarked";
const char *const WholeProperty = "korvelaWhole";

// The layout under root that holds widget itself.
QLayout *layoutHolding(QLayout *root, const QWidget *widget)
{
    // A depth-first search that returns the innermost layout holding the widget directly.
    if (!root)
        return nullptr;
    for (int i = 0; i < root->count(); ++i) {
        QLayoutItem *item = root->itemAt(i);
        if (item->widget() == widget)
            return root;
        if (QLayout *found = layoutHolding(item->layout(), widget))
            return found;
    }
    return nullptr;
}

QString labelText(const QWidget *label)
{
    const auto *shown = qobject_cast<const QLabel *>(label);
    return shown ? shown->text() : QString();
}

// The label a layout puts beside the box: a form's label, the nearest label to its left in a
// grid row, the label before it in a row of widgets.
QString layoutLabel(const QWidget *box)
{
    const QWidget *parent = box->parentWidget();
    QLayout *layout = parent ? layoutHolding(parent->layout(), box) : nullptr;
    if (!layout)
        return QString();
    if (auto *form = qobject_cast<QFormLayout *>(layout))
        return labelText(form->labelForField(const_cast<QWidget *>(box)));
    const int index = layout->indexOf(box);
    if (auto *grid = qobject_cast<QGridLayout *>(layout)) {
        int row = 0, column = 0, rowSpan = 0, columnSpan = 0;
        grid->getItemPosition(index, &row, &column, &rowSpan, &columnSpan);
        // Walks left and skips empty cells and cells that hold a layout. The first widget met ends
        // the walk, even a label with no text, so a box never takes the caption of a field further
        // to its left.
        for (int left = column - 1; left >= 0; --left) {
            if (QLayoutItem *item = grid->itemAtPosition(row, left)) {
                const QString text = labelText(item->widget());
                if (!text.isEmpty())
                    return text;
                if (item->widget())
                    break;
            }
        }
        // A caption above the box.
        if (row > 0)
            if (QLayoutItem *item = grid->itemAtPosition(row - 1, column))
                return labelText(item->widget());
        return QString();
    }
    // A previous item that is not a widget yields an empty caption, since labelText gets null.
    if (qobject_cast<QBoxLayout *>(layout) && index > 0)
        return labelText(layout->itemAt(index - 1)->widget());
    return QString();
}

QString cleaned(QString label)
{
    // Example: "&Hasta Adı:\n" becomes "Hasta Adı:" after the first two steps and simplified(),
    // then the loop chops the colon.
    label.remove(u'&');
    label.replace(u'\n', u' ');
    label = label.simplified();
    while (label.endsWith(u':') || label.endsWith(u' '))
        label.chop(1);
    return label;
}

QString limitMessage(const QString &label, int limit)
{
    return QStringLiteral("%1 alanına en fazla %2 karakter yazılabilir; fazlası alınmadı.")
        .arg(label)
        .arg(limit);
}

} // namespace

void digitsOnly(QLineEdit *edit, int maxLength)
{
    // Example: maxLength 11 gives "\d{0,11}". Both patterns accept the empty text, so the box can
    // still be cleared.
    const QString pattern =
        maxLength > 0 ? QStringLiteral("\\d{0,%1}").arg(maxLength) : QStringLiteral("\\d*");
    edit->setValidator(new QRegularExpressionValidator(QRegularExpression(pattern), edit));
    if (maxLength > 0)
        edit->setMaxLength(maxLength);
    QObject::connect(edit, &QLineEdit::inputRejected, edit, [edit] {
        // inputRejected fires both for a wrong character and for a key past the cap. Below the cap
        // it can only be the character, so that is the case told here; at the cap, the message
        // from limitText applies.
        if (edit->text().size() < edit->maxLength())
            tell(edit, QStringLiteral("%1 alanına yalnızca rakam yazılabilir.").arg(labelOf(edit)));
    });
}

void phoneCharacters(QLineEdit *edit)
{
    edit->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[\\d+ ()\\-]*")), edit));
}

void limitText(QLineEdit *edit, int limit)
{
    // The cap is only ever lowered, so a stricter one set earlier stays.
    if (edit->maxLength() > limit)
        edit->setMaxLength(limit);
    if (edit->property(LimitedProperty).toBool())
        return;
    edit->setProperty(LimitedProperty, true);
    QObject::connect(edit, &QLineEdit::inputRejected, edit, [edit] {
        if (edit->text().size() >= edit->maxLength())
            tell(edit, limitMessage(labelOf(edit), edit->maxLength()));
    });
}

void limitText(QPlainTextEdit *memo, int limit)
{
    if (memo->property(LimitedProperty).toBool())
        return;
    memo->setProperty(LimitedProperty, true);
    QObject::connect(memo, &QPlainTextEdit::textChanged, memo, [memo, limit] {
        // characterCount includes the document's closing paragraph separator, hence the −1.
        // Example: limit 255 and 260 characters after a paste give an excess of 5.
        const int excess = memo->document()->characterCount() - 1 - limit;
        if (excess <= 0)
            return;
        // What was just typed or pasted ends at the cursor: its end goes.
        QTextCursor cursor = memo->textCursor();
        // Up to excess characters come off just before the cursor; if the cursor is nearer the
        // start than that, the rest comes off the end. Example: excess 5 with the cursor at 2
        // removes 2 there and 3 at the end.
        const int before = std::min(excess, cursor.position());
        cursor.movePosition(QTextCursor::Left, QTextCursor::KeepAnchor, before);
        cursor.removeSelectedText();
        if (excess > before) {
            cursor.movePosition(QTextCursor::End);
            cursor.movePosition(QTextCursor::Left, QTextCursor::KeepAnchor, excess - before);
            cursor.removeSelectedText();
        }
        tell(memo, limitMessage(labelOf(memo), limit));
    });
}

void limitTexts(QWidget *screen)
{
    // findChildren searches all descendants, so the line edits inside editable combo boxes are
    // included.
    for (QLineEdit *edit : screen->findChildren<QLineEdit *>()) {
        // Boxes with a fixed form take no more than their form.
        if (edit->inputMask().isEmpty() && !edit->property(WholeProperty).toBool())
            limitText(edit, std::min(edit->maxLength(), ShortTextLimit));
    }
}

void keepWhole(QLineEdit *edit)
{
    edit->setProperty(WholeProperty, true);
}

QString labelOf(const QWidget *box)
{
    // A list's text box is named by the list.
    if (auto *combo = qobject_cast<const QComboBox *>(box->parentWidget());
        combo && combo->lineEdit() == box)
        box = combo;
    if (!box->accessibleName().isEmpty())
        return cleaned(box->accessibleName());
    // Every label in the whole window is checked for one whose buddy is this box.
    for (const QLabel *label : box->window()->findChildren<QLabel *>())
        if (label->buddy() == box)
            return cleaned(label->text());
    const QString beside = cleaned(layoutLabel(box));
    if (!beside.isEmpty())
        return beside;
    if (const auto *edit = qobject_cast<const QLineEdit *>(box))
        return cleaned(edit->placeholderText());
    return QString();
}

void tell(QWidget *box, const QString &message)
{
    // The tooltip appears under the box's bottom-left corner and stays for 6000 ms.
    QToolTip::showText(box->mapToGlobal(QPoint(0, box->height())), message, box, QRect(), 6000);
}

void markRefusal(QLineEdit *box, const QString &message)
{
    tell(box, message);
    // The message is shown on every call, but the colours and the handler that clears them are set
    // only once per marking.
    if (box->property(MarkedProperty).toBool())
        return;
    box->setProperty(MarkedProperty, true);
    QPalette marked = box->palette();
    marked.setColor(QPalette::Base, QColor(0xFF, 0xDC, 0xDC));
    marked.setColor(QPalette::Text, Qt::black);
    box->setPalette(marked);
    QObject::connect(
        box, &QLineEdit::textChanged, box,
        [box] {
            box->setProperty(MarkedProperty, false);
            // A default-constructed palette is set back; the single-shot connection then drops
            // itself, and with the property cleared the next refusal can mark the box again.
            box->setPalette(QPalette());
        },
        Qt::SingleShotConnection);
}

bool accepted(Prompter &prompter, const QList<TypedDateTimeEdit *> &boxes)
{
    // The list's order decides which refusal is reported.
    for (TypedDateTimeEdit *box : boxes) {
        const QString refusal = box->refusal();
        if (refusal.isEmpty())
            continue;
        prompter.warn(refusal);
        box->setFocus();
        return false;
    }
    return true;
}

bool accepted(Prompter &prompter, QWidget *container)
{
    QList<TypedDateTimeEdit *> shown;
    // isHidden is true only for a box hidden itself, so a box under a hidden parent is still
    // checked; isEnabled is false under a disabled parent as well.
    for (TypedDateTimeEdit *box : container->findChildren<TypedDateTimeEdit *>())
        if (!box->isHidden() && box->isEnabled())
            shown.append(box);
    return accepted(prompter, shown);
}

} // namespace InputRules
