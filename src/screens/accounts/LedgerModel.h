#pragma once

#include "ui/FormattedListModel.h"

// Ledger rows as the ledger's grid lists them (LedgerRepository::paymentsQuery): amounts in
// money form, moments as date and time; a cancelled row struck out in grey with "İPTAL
// EDİLDİ" beside it, a counter-entry in red marked "İPTAL KAYDI".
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
        Durum, // the cancelling counter-entry's ID, shown as the row's state
        HastaAdi,
        Id,
        IptalEdilenId
    };

    static inline const QString CancelledText = QStringLiteral("İPTAL EDİLDİ");
    static inline const QString CancellationText = QStringLiteral("İPTAL KAYDI");

    explicit LedgerModel(QObject *parent = nullptr);

    bool isCancelled(int row) const { return !value(row, Durum).isNull(); }
    bool isCancellation(int row) const { return !value(row, IptalEdilenId).isNull(); }

    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
};
