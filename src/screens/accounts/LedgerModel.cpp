#include "LedgerModel.h"

LedgerModel::LedgerModel(QObject *parent)
    : FormattedListModel(parent)
{
    setTitles({QStringLiteral("AÇIKLAMA"), QStringLiteral("TUTAR"), QStringLiteral("ÖDEME TÜRÜ"),
               QStringLiteral("TARİH"), QStringLiteral("HASTA ADI")});
    setFormat(Tutar, Format::Money);
    setFormat(Tarih, Format::Stamp);
}
