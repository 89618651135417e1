#pragma once

#include "db/PagedQueryModel.h"

// The drug catalogue as the drug editor lists it: name, ingredient, class and pregnancy
// warning by their Turkish names (the row number stays hidden).
class DrugListModel : public PagedQueryModel
{
    Q_OBJECT

public:
    enum Column
    {
        Name,
        Ingredient,
        Class,
        Pregnancy,
        No
    };

    explicit DrugListModel(QObject *parent = nullptr);

    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
};
