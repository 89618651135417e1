/*
 * Gives chosen columns an editable combo box as their editor; in each of the three editor methods,
 * columns without a pick list go to QStyledItemDelegate. setEditorData fills the combo from the
 * cell's edit role, and setModelData writes back the combo's current text.
 */
#include "PickListDelegate.h"

#include <QComboBox>
#include <QLineEdit>

void PickListDelegate::setPickList(int column, const QStringList &items, const QString &editorName)
{
    // A second call for the same column replaces its list.
    m_lists.insert(column, {items, editorName});
}

QWidget *PickListDelegate::createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                                        const QModelIndex &index) const
{
    const auto list = m_lists.constFind(index.column());
    if (list == m_lists.cend())
        return QStyledItemDelegate::createEditor(parent, option, index);
    auto *combo = new QComboBox(parent);
    combo->setObjectName(list->editorName);
    combo->setEditable(true);
    // Typed text is not added to the list, but it is still the combo's current text.
    combo->setInsertPolicy(QComboBox::NoInsert);
    // The empty first entry lets a cell be cleared from the list.
    combo->addItem(QString());
    combo->addItems(list->items);
    combo->setMaxVisibleItems(16);
    // A wording picked from the list is written at once.
    connect(combo, &QComboBox::activated, this,
            [this, combo] { emit const_cast<PickListDelegate *>(this)->commitData(combo); });
    return combo;
}

void PickListDelegate::setEditorData(QWidget *editor, const QModelIndex &index) const
{
    auto *combo = qobject_cast<QComboBox *>(editor);
    if (!combo || !m_lists.contains(index.column())) {
        QStyledItemDelegate::setEditorData(editor, index);
        return;
    }
    const QString text = index.data(Qt::EditRole).toString();
    // An empty line selects nothing rather than the empty entry.
    const int item = text.isEmpty() ? -1 : combo->findText(text, Qt::MatchExactly);
    combo->setCurrentIndex(item);
    combo->setEditText(text);
    // Everything is selected so that typing replaces the old text.
    combo->lineEdit()->selectAll();
}

void PickListDelegate::setModelData(QWidget *editor, QAbstractItemModel *model,
                                    const QModelIndex &index) const
{
    auto *combo = qobject_cast<QComboBox *>(editor);
    if (!combo || !m_lists.contains(index.column())) {
        QStyledItemDelegate::setModelData(editor, model, index);
        return;
    }
    // On an editable combo box currentText is the line edit's text, so a typed wording is stored
    // as it is.
    model->setData(index, combo->currentText(), Qt::EditRole);
}
