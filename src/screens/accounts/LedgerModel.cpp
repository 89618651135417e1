/*
 * Adapts the generic formatted list to ledger rows. The constructor names six columns and gives
 * the amount and date columns their formats. data changes the shown text of the state column, and
 * the font and colour of cancelled rows and counter-entries. Every other role and column falls
 * through to the base model.
 */
#include "LedgerModel.h"

#include <QColor>
#include <QFont>

LedgerModel::LedgerModel(QObject *parent)
    : FormattedListModel(parent)
{
    setTitles({QStringLiteral("AÇIKLAMA"), QStringLiteral("TUTAR"), QStringLiteral("ÖDEME TÜRÜ"),
               QStringLiteral("TARİH"), QStringLiteral("DURUM"), QStringLiteral("HASTA ADI")});
    setFormat(Tutar, Format::Money);
    setFormat(Tarih, Format::Stamp);
}

QVariant LedgerModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid())
        return FormattedListModel::data(index, role);
    const int row = index.row();
    switch (role) {
    case Qt::DisplayRole:
        // The state column holds the counter-entry's ID; it is replaced by a label, and a row that
        // is neither kind shows empty.
        if (index.column() != Durum)
            break;
        if (isCancelled(row))
            return CancelledText;
        return isCancellation(row) ? CancellationText : QString();
    case Qt::FontRole:
        // The state column is left unstruck so its label stays readable.
        if (isCancelled(row) && index.column() != Durum) {
            QFont struck;
            struck.setStrikeOut(true);
            return struck;
        }
        break;
    case Qt::ForegroundRole:
        // A row that is both cancelled and a counter-entry is shown grey, because cancelled is
        // checked first.
        if (isCancelled(row))
            return QColor(Qt::darkGray);
        if (isCancellation(row))
            return QColor(Qt::darkRed);
        break;
    default:
        break;
    }
    return FormattedListModel::data(index, role);
}
