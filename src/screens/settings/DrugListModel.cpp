/*
 * Lists catalogue drugs through PagedQueryModel and rewrites only the displayed class and
 * pregnancy columns, turning the stored codes into names through DrugSafety.
 */
#include "DrugListModel.h"

#include "core/DrugSafety.h"

DrugListModel::DrugListModel(QObject *parent)
    : PagedQueryModel(parent)
{
    setTitles({QStringLiteral("İLAÇ ADI"), QStringLiteral("ETKEN MADDE"), QStringLiteral("SINIFI"),
               QStringLiteral("GEBELİK UYARISI")});
}

QVariant DrugListModel::data(const QModelIndex &index, int role) const
{
    // Other roles and columns pass through unchanged, so value() still returns the raw stored
    // codes.
    if (role != Qt::DisplayRole || (index.column() != Class && index.column() != Pregnancy))
        return PagedQueryModel::data(index, role);
    const QVariant stored = value(index.row(), index.column());
    if (index.column() == Class) {
        const DrugSafety::DrugClass *drugClass = DrugSafety::classOf(stored.toString());
        // An unknown class code displays as an empty cell.
        return drugClass ? drugClass->name : QString();
    }
    const DrugSafety::Pregnancy pregnancy = DrugSafety::pregnancyOf(stored.toInt());
    // A drug with no pregnancy warning shows an empty cell instead of a name.
    return pregnancy == DrugSafety::Pregnancy::None ? QString()
                                                    : DrugSafety::pregnancyName(pregnancy);
}
