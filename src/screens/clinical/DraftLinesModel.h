#pragma once

#include "db/Prescription.h"

#include <QAbstractTableModel>

class Database;

// The drug lines of the prescription being composed, as its grid shows and edits them: the
// drug, the quantity or dose and the usage. An edit is written to the line at once.
class DraftLinesModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    enum Column
    {
        IlacAdi,
        Adet,
        KullanimSekli
    };

    DraftLinesModel(Database &db, const QString &workstationId, QObject *parent = nullptr);

    // Reads the lines again. Throws DatabaseError.
    void refresh();
    qint64 lineNo(int row) const;

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

signals:
    // An edit could not be written; the line keeps what it had.
    void writeFailed(const QString &message);

private:
    Database &m_db;
    QString m_workstation;
    QList<DraftLine> m_lines;
};
