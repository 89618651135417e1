#pragma once

#include "db/PagedQueryModel.h"

#include <QHash>

// A list whose stored amounts show in money form, right-aligned, whose stored dates show as
// "dd.MM.yyyy" and moments as "dd.MM.yyyy HH:mm"; the other columns show as they are kept.
class FormattedListModel : public PagedQueryModel
{
    Q_OBJECT

public:
    enum class Format
    {
        Money,
        Date,
        Stamp
    };

    explicit FormattedListModel(QObject *parent = nullptr);

    void setFormat(int column, Format format);

    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;

private:
    QHash<int, Format> m_formats;
};
