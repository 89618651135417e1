#include "LedgerModel.h"

#include "core/DateText.h"
#include "core/Money.h"

LedgerModel::LedgerModel(QObject *parent)
    : PagedQueryModel(parent)
{
    setTitles({QStringLiteral("AÇIKLAMA"), QStringLiteral("TUTAR"), QStringLiteral("ÖDEME TÜRÜ"),
               QStringLiteral("TARİH"), QStringLiteral("HASTA ADI")});
}

QVariant LedgerModel::data(const QModelIndex &index, int role) const
{
    const int column = index.column();
    if (role == Qt::TextAlignmentRole && column == Tutar)
        return QVariant(Qt::AlignRight | Qt::AlignVCenter);
    if (role != Qt::DisplayRole || (column != Tutar && column != Tarih))
        return PagedQueryModel::data(index, role);
    const QVariant stored = value(index.row(), column);
    if (stored.isNull())
        return QString();
    if (column == Tutar)
        return Money::fromUnits(stored.toLongLong()).toDisplay();
    return DateText::fromSqlStamp(stored).toString(QStringLiteral("dd.MM.yyyy HH:mm"));
}
