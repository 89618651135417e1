/*
 * Changes only the Favori column of the paged model: that column becomes a check box the user can
 * toggle, and its value is shown only as the check, never as text.
 */
#include "CatalogModel.h"

CatalogModel::CatalogModel(const QStringList &titles, QObject *parent)
    : PagedQueryModel(parent)
{
    setTitles(titles);
}

QVariant CatalogModel::data(const QModelIndex &index, int role) const
{
    if (index.column() != Favori)
        return PagedQueryModel::data(index, role);
    if (role == Qt::CheckStateRole)
        return value(index.row(), index.column()).toInt() == 1 ? Qt::Checked : Qt::Unchecked;
    if (role == Qt::DisplayRole)
        return QVariant();
    return PagedQueryModel::data(index, role);
}

Qt::ItemFlags CatalogModel::flags(const QModelIndex &index) const
{
    Qt::ItemFlags flags = PagedQueryModel::flags(index);
    if (index.column() == Favori)
        flags |= Qt::ItemIsUserCheckable;
    return flags;
}
