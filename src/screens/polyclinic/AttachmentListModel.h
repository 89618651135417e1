#pragma once

#include "db/PagedQueryModel.h"

#include <QHash>
#include <QIcon>

// The attachments of an examination as listed: each name with the icon of its file's type.
class AttachmentListModel : public PagedQueryModel
{
    Q_OBJECT

public:
    explicit AttachmentListModel(QObject *parent = nullptr);

    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;

private:
    QIcon iconFor(const QString &file) const;

    mutable QHash<QString, QIcon> m_icons; // by file extension
};
