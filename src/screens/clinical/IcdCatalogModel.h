#pragma once

#include "db/IcdCatalogRepository.h"

#include <QSqlQueryModel>

// The ICD-10 catalogue as the search screen lists it, with the favourite flag as a check box.
class IcdCatalogModel : public QSqlQueryModel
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

    explicit IcdCatalogModel(QObject *parent = nullptr)
        : QSqlQueryModel(parent)
    {
    }

    void show(QSqlQuery &&query);
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
};
