#pragma once

#include "db/VocabularyRepository.h"

#include <QAbstractTableModel>

#include <functional>

// A vocabulary grid: "NO" and the phrase, which may be edited in place. An edit is handed to
// the rename function (which stores it trimmed) and kept only when that succeeds.
class VocabularyModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    using Entry = VocabularyRepository::Entry;
    using Rename = std::function<bool(qint64 kimlik, const QString &text)>;

    VocabularyModel(QString phraseTitle, Rename rename, QObject *parent = nullptr);

    void setEntries(QList<Entry> entries);
    const Entry &entry(int row) const { return m_entries.at(row); }

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

private:
    QString m_phraseTitle;
    Rename m_rename;
    QList<Entry> m_entries;
};
