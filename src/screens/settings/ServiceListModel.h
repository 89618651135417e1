#pragma once

#include "db/Service.h"

#include <QAbstractTableModel>

// The services grid of the settings screen: name and price, each row painted in the
// service's colour.
class ServiceListModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    enum Column
    {
        Name,
        Price,
        ColumnCount
    };

    using QAbstractTableModel::QAbstractTableModel;

    void setServices(QList<Service> services);
    const Service &service(int row) const { return m_services.at(row); }

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

private:
    QList<Service> m_services;
};
