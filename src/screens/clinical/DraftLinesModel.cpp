/*
 * Shows this workstation's draft prescription lines as an editable three-column table. refresh
 * reads every line again and resets the model. setData writes one edited cell to the database at
 * once and only then updates the cached line, so the table shows what was stored. Write failures
 * are reported through writeFailed instead of being thrown.
 */
#include "DraftLinesModel.h"

#include "db/Database.h"
#include "db/PrescriptionRepository.h"

namespace {

// Fields and Columns follow the same order: table column i shows Fields[i] and is written to
// Columns[i], so the two arrays must change together.
QString DraftLine::*const Fields[] = {&DraftLine::ilacAdi, &DraftLine::Adet,
                                      &DraftLine::KullanimSekli};
const PrescriptionRepository::DraftField Columns[] = {
    PrescriptionRepository::DraftField::IlacAdi, PrescriptionRepository::DraftField::Adet,
    PrescriptionRepository::DraftField::KullanimSekli};

} // namespace

DraftLinesModel::DraftLinesModel(Database &db, const QString &workstationId, QObject *parent)
    : QAbstractTableModel(parent)
    , m_db(db)
    , m_workstation(workstationId)
{
}

void DraftLinesModel::refresh()
{
    // Lines are read before the reset begins, so a failing read leaves the model and its views
    // untouched.
    QList<DraftLine> lines = PrescriptionRepository(m_db, m_workstation).drafts();
    beginResetModel();
    m_lines = std::move(lines);
    endResetModel();
}

qint64 DraftLinesModel::lineNo(int row) const
{
    // A row outside the table gives 0 instead of failing.
    return row >= 0 && row < m_lines.size() ? m_lines[row].no : 0;
}

int DraftLinesModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_lines.size());
}

int DraftLinesModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(std::size(Fields));
}

QVariant DraftLinesModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::EditRole))
        return QVariant();
    return m_lines[index.row()].*Fields[index.column()];
}

bool DraftLinesModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (!index.isValid() || role != Qt::EditRole)
        return false;
    DraftLine &line = m_lines[index.row()];
    const QString text = value.toString();
    // An unchanged text reports success without writing to the database.
    if (line.*Fields[index.column()] == text)
        return true;
    try {
        PrescriptionRepository(m_db, m_workstation)
            .setDraftField(line.no, Columns[index.column()], text);
    } catch (const DatabaseError &error) {
        emit writeFailed(error.message());
        return false;
    }
    // The cached line changes only after a successful write; on failure the cell keeps showing the
    // stored value.
    line.*Fields[index.column()] = text;
    emit dataChanged(index, index);
    return true;
}

QVariant DraftLinesModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    static const char *const titles[] = {"ILAÇ ADI", "ADET - DOZ", "KULLANIM ŞEKLİ - NOT"};
    return QString::fromUtf8(titles[section]);
}

Qt::ItemFlags DraftLinesModel::flags(const QModelIndex &index) const
{
    // Every cell can be edited, and each edit goes through setData.
    return QAbstractTableModel::flags(index) | Qt::ItemIsEditable;
}
