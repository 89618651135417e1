#pragma once

#include "db/PagedQueryModel.h"

// Ledger rows as the ledger's grid lists them: amounts in money form, moments as date and
// time.
class LedgerModel : public PagedQueryModel
{
    Q_OBJECT

public:
    enum Column
    {
        Aciklama,
        Tutar,
        OdemeTuru,
        Tarih,
        HastaAdi
    };

    explicit LedgerModel(QObject *parent = nullptr);

    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
};
