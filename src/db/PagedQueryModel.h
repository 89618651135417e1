#pragma once

#include "db/Database.h"

#include <QAbstractTableModel>
#include <QStringList>

// A read-only list of query rows that never keeps a statement open: it reads one page of rows
// into memory, finishes the statement, and reads the next page when the view scrolls to the
// end. (In rollback-journal mode an open read would hold every other workstation's write.)
// A page that fails to read stops the list where it is and reports why through readFailed.
class PagedQueryModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    static constexpr int PageSize = 256;

    // How the rows are read: a page at a time, or (for a list that is always short and shown
    // whole) all of them with one statement.
    enum class Reading
    {
        ByPage,
        Whole
    };

    explicit PagedQueryModel(QObject *parent = nullptr);

    // Shows the first page of statement's rows (every row, when read Whole); the later pages
    // follow on fetchMore(). Throws DatabaseError when the rows cannot be read, leaving the list
    // empty.
    void setStatement(Database &db, SqlStatement statement, Reading reading = Reading::ByPage);

    QVariant value(int row, int column) const;
    // Sets the caption of a column; captions outlive setStatement().
    void setTitles(const QStringList &titles);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;
    bool canFetchMore(const QModelIndex &parent = QModelIndex()) const override;
    void fetchMore(const QModelIndex &parent = QModelIndex()) override;

signals:
    // A later page could not be read; the rows shown so far stay.
    void readFailed(const QString &message);

private:
    // Reads the next page; true when it held a full page, so more may follow.
    bool readPage(Database::Rows &rows) const;

    Database *m_db = nullptr;
    SqlStatement m_statement;
    QStringList m_columns;
    QStringList m_titles;
    QList<QVariantList> m_rows;
    bool m_atEnd = true;
};
