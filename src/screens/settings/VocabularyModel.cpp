/*
 * Two-column table model over vocabulary entries: the "NO" column shows kimlik and the second
 * column shows the phrase. Only the phrase column is editable. An edit goes through the m_rename
 * callback, and only on success is the local copy changed, so the grid shows what was stored
 * without reloading.
 */
#include "VocabularyModel.h"

namespace {
constexpr int NoColumn = 0;
constexpr int PhraseColumn = 1;
} // namespace

VocabularyModel::VocabularyModel(QString phraseTitle, Rename rename, QObject *parent)
    : QAbstractTableModel(parent)
    , m_phraseTitle(std::move(phraseTitle))
    , m_rename(std::move(rename))
{
}

void VocabularyModel::setEntries(QList<Entry> entries)
{
    beginResetModel();
    m_entries = std::move(entries);
    endResetModel();
}

int VocabularyModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_entries.size());
}

int VocabularyModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : 2;
}

QVariant VocabularyModel::data(const QModelIndex &index, int role) const
{
    // Display and Edit return the same value, so an in-place editor opens with the current phrase.
    if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::EditRole))
        return {};
    const Entry &entry = m_entries.at(index.row());
    return index.column() == NoColumn ? QVariant(entry.kimlik) : QVariant(entry.text);
}

bool VocabularyModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (!index.isValid() || index.column() != PhraseColumn || role != Qt::EditRole)
        return false;
    Entry &entry = m_entries[index.row()];
    const QString text = value.toString();
    // Text equal to the current phrase is rejected without calling rename. Text that differs only
    // in spaces, for example "Tablet " against "Tablet", still goes to rename.
    if (text == entry.text || !m_rename(entry.kimlik, text))
        return false;
    // The trimmed text is kept, matching what rename stores.
    entry.text = text.trimmed();
    // Only the edited cell is reported as changed.
    emit dataChanged(index, index);
    return true;
}

Qt::ItemFlags VocabularyModel::flags(const QModelIndex &index) const
{
    Qt::ItemFlags flags = QAbstractTableModel::flags(index);
    if (index.column() == PhraseColumn)
        flags |= Qt::ItemIsEditable;
    return flags;
}

QVariant VocabularyModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return {};
    // Every section other than the first gets the phrase title given to the constructor.
    return section == NoColumn ? QStringLiteral("NO") : m_phraseTitle;
}
