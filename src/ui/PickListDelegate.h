#pragma once

#include <QHash>
#include <QStringList>
#include <QStyledItemDelegate>

// Cells edited with a pick list of standard wordings: the cell's editor is a combo box laid
// exactly over it that offers an empty entry and the wordings, and takes any typed text as it
// is. A pick is written at once; a typed text when the cell is left.
class PickListDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    using QStyledItemDelegate::QStyledItemDelegate;

    // The pick list of one column; editorName names its combo box.
    void setPickList(int column, const QStringList &items, const QString &editorName);

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                          const QModelIndex &index) const override;
    void setEditorData(QWidget *editor, const QModelIndex &index) const override;
    void setModelData(QWidget *editor, QAbstractItemModel *model,
                      const QModelIndex &index) const override;

private:
    struct PickList
    {
        QStringList items;
        QString editorName;
    };
    QHash<int, PickList> m_lists;
};
