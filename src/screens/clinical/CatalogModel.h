#pragma once

#include "db/PagedQueryModel.h"

// A catalogue as its search screen lists it: the name, the second column and the favourite
// flag as a check box (the row number stays hidden).
class CatalogModel : public PagedQueryModel
{
    Q_OBJECT

public:
    enum Column
    {
        Name,
        Detail,
        Favori,
        No
    };

    CatalogModel(const QStringList &titles, QObject *parent = nullptr);

    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
};
