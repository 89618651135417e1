#pragma once

#include "db/IcdCatalogRepository.h"
#include "db/PagedQueryModel.h"

// The ICD-10 catalogue as the search screen lists it, with the favourite flag as a check box.
class IcdCatalogModel : public PagedQueryModel
{
    Q_OBJECT

public:
    enum Column
    {
        Tanim,
        Kod,
        Favori,
        No
    };

    explicit IcdCatalogModel(QObject *parent = nullptr);

    // Throws DatabaseError when the catalogue cannot be read.
    void show(Database &db, SqlStatement statement);
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
};
