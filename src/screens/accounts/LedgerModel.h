#pragma once

#include "ui/FormattedListModel.h"

// Ledger rows as the ledger's grid lists them: amounts in money form, moments as date and
// time.
class LedgerModel : public FormattedListModel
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
};
