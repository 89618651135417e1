/*
 * Table model behind the services grid. setServices() replaces the whole list inside a model
 * reset. data() shows the name or the price for each column, right-aligns the price, and paints
 * the row in the service's stored colour with black or white letters, whichever contrasts more.
 * Rows index straight into m_services.
 */
#include "ServiceListModel.h"

#include "ui/ClinicColours.h"
#include "ui/Theme.h"

void ServiceListModel::setServices(QList<Service> services)
{
    beginResetModel();
    m_services = std::move(services);
    endResetModel();
}

int ServiceListModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_services.size());
}

int ServiceListModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant ServiceListModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid())
        return {};
    const Service &service = m_services.at(index.row());
    switch (role) {
    case Qt::DisplayRole:
        // Every column other than Name shows the price in its display form.
        return index.column() == Name ? service.HIZMETIN_TANIMI
                                      : service.HIZMETIN_FIYATI.toDisplay();
    case Qt::TextAlignmentRole:
        return index.column() == Price ? QVariant(Qt::AlignRight | Qt::AlignVCenter) : QVariant();
    case Qt::BackgroundRole: {
        const QColor colour = ClinicColours::parseStored(service.RENK);
        return colour.isValid() ? QVariant(colour) : QVariant();
    }
    case Qt::ForegroundRole: {
        // Dark colours get white letters so the name stays readable.
        const QColor colour = ClinicColours::parseStored(service.RENK);
        if (!colour.isValid())
            return {};
        // The colour that contrasts more with the background wins; a tie goes to black.
        return Theme::contrast(colour, Qt::black) >= Theme::contrast(colour, Qt::white)
                   ? QColor(Qt::black)
                   : QColor(Qt::white);
    }
    default:
        return {};
    }
}

QVariant ServiceListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return {};
    // Every section other than Name gets the price title.
    return section == Name ? QStringLiteral("HİZMET ADI") : QStringLiteral("HIZMET FIYATI");
}
