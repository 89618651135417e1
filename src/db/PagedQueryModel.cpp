/*
 * Shows a query's rows in a Qt view without keeping a statement open. setStatement() resets the
 * list and reads the first page, or every row when asked for Whole. fetchMore() then adds one page
 * at a time as the view scrolls, until m_atEnd is set. Both go through readPage(), which starts
 * reading after the rows already held in m_rows. setStatement() throws its read errors to the
 * caller, while fetchMore() reports them through readFailed.
 */
#include "PagedQueryModel.h"

PagedQueryModel::PagedQueryModel(QObject *parent)
    : QAbstractTableModel(parent)
{
}

// Reads at most PageSize + 1 rows, starting after the rows already held. For example, with 256
// rows held it asks for 257 more; if 257 come back, the last is dropped and more pages may follow.
bool PagedQueryModel::readPage(Database::Rows &rows) const
{
    // One row more than a page tells whether another page follows.
    rows = m_db->readRows(m_statement, PageSize + 1, int(m_rows.size()));
    const bool more = rows.values.size() > PageSize;
    if (more)
        rows.values.removeLast();
    return more;
}

void PagedQueryModel::setStatement(Database &db, SqlStatement statement, Reading reading)
{
    beginResetModel();
    m_db = &db;
    m_statement = std::move(statement);
    m_rows.clear();
    // Starting at true means a Whole read, or a read that fails, never leads the view to call
    // fetchMore().
    m_atEnd = true;
    Database::Rows rows;
    try {
        if (reading == Reading::Whole)
            rows = db.readRows(m_statement);
        else
            m_atEnd = !readPage(rows);
    } catch (...) {
        // m_rows is already empty, so clearing the columns leaves an empty list. The reset is
        // closed before rethrowing so the views are not left in the middle of a reset.
        m_columns.clear();
        endResetModel();
        throw;
    }
    m_columns = rows.columns;
    m_rows = std::move(rows.values);
    endResetModel();
}

QVariant PagedQueryModel::value(int row, int column) const
{
    if (row < 0 || row >= m_rows.size() || column < 0 || column >= m_rows[row].size())
        return QVariant();
    return m_rows[row][column];
}

void PagedQueryModel::setTitles(const QStringList &titles)
{
    m_titles = titles;
    // The change covers the query's columns, not the titles; before any statement there are no
    // columns to announce.
    if (!m_columns.isEmpty())
        emit headerDataChanged(Qt::Horizontal, 0, int(m_columns.size()) - 1);
}

int PagedQueryModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

int PagedQueryModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_columns.size());
}

QVariant PagedQueryModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::EditRole))
        return QVariant();
    return value(index.row(), index.column());
}

QVariant PagedQueryModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    if (section >= 0 && section < m_titles.size())
        return m_titles[section];
    // A column without a caption shows the column name the query returned.
    return m_columns.value(section);
}

bool PagedQueryModel::canFetchMore(const QModelIndex &parent) const
{
    return !parent.isValid() && !m_atEnd;
}

void PagedQueryModel::fetchMore(const QModelIndex &parent)
{
    if (parent.isValid() || m_atEnd)
        return;
    Database::Rows rows;
    try {
        m_atEnd = !readPage(rows);
    } catch (const DatabaseError &error) {
        // Views call this while they paint: the error is reported, not thrown through them.
        m_atEnd = true;
        emit readFailed(error.message());
        return;
    }
    // An empty page inserts nothing: beginInsertRows() would otherwise be given a last row before
    // its first.
    if (rows.values.isEmpty())
        return;
    const int first = int(m_rows.size());
    // With 256 rows held and 100 read, the new rows are 256 to 355.
    beginInsertRows(QModelIndex(), first, first + int(rows.values.size()) - 1);
    m_rows.append(std::move(rows.values));
    endInsertRows();
}
