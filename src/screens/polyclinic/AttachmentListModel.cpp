#include "AttachmentListModel.h"

#include "db/AttachmentRepository.h"

#include <QApplication>
#include <QFileInfo>
#include <QMimeDatabase>
#include <QStyle>

AttachmentListModel::AttachmentListModel(QObject *parent)
    : PagedQueryModel(parent)
{
}

QVariant AttachmentListModel::data(const QModelIndex &index, int role) const
{
    if (role == Qt::DecorationRole && index.column() == AttachmentRepository::DosyaAdi)
        return iconFor(value(index.row(), AttachmentRepository::DosyaKonumu).toString());
    return PagedQueryModel::data(index, role);
}

QIcon AttachmentListModel::iconFor(const QString &file) const
{
    const QString suffix = QFileInfo(file).suffix().toLower();
    auto found = m_icons.constFind(suffix);
    if (found != m_icons.constEnd())
        return *found;
    // The desktop's icon for the file's type, by its name alone (the file may be on a slow
    // network folder); a plain file icon when the desktop has none.
    const QMimeType type = QMimeDatabase().mimeTypeForFile(file, QMimeDatabase::MatchExtension);
    const QIcon plain = QApplication::style()->standardIcon(QStyle::SP_FileIcon);
    const QIcon icon =
        QIcon::fromTheme(type.iconName(), QIcon::fromTheme(type.genericIconName(), plain));
    m_icons.insert(suffix, icon);
    return icon;
}
