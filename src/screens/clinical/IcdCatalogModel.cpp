/*
 * Shows an ICD catalogue query under Turkish column titles and turns the favourite column into a
 * check box. The stored value 1 reads as checked and any other value as unchecked.
 */
#include "IcdCatalogModel.h"

void IcdCatalogModel::show(QSqlQuery &&query)
{
    setQuery(std::move(query));
    setHeaderData(Tanim, Qt::Horizontal, QStringLiteral("TEŞHİS ADI"));
    setHeaderData(Kod, Qt::Horizontal, QStringLiteral("ICD KODU"));
    setHeaderData(Favori, Qt::Horizontal, QStringLiteral("FAVORİ"));
}

QVariant IcdCatalogModel::data(const QModelIndex &index, int role) const
{
    if (index.column() != Favori)
        return QSqlQueryModel::data(index, role);
    if (role == Qt::CheckStateRole)
        return QSqlQueryModel::data(index).toInt() == 1 ? Qt::Checked : Qt::Unchecked;
    // The number itself is not drawn, so only the box shows in the favourite column.
    if (role == Qt::DisplayRole)
        return QVariant();
    return QSqlQueryModel::data(index, role);
}

Qt::ItemFlags IcdCatalogModel::flags(const QModelIndex &index) const
{
    Qt::ItemFlags flags = QSqlQueryModel::flags(index);
    if (index.column() == Favori)
        flags |= Qt::ItemIsUserCheckable;
    return flags;
}
