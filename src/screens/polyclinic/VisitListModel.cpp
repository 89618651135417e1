/*
 * Colours a paged list of visits. show reloads the service colours and then the rows, and data
 * answers only the background role, from the row's status, control and service columns.
 */
#include "VisitListModel.h"

#include "db/ServiceRepository.h"
#include "ui/ClinicColours.h"

VisitListModel::VisitListModel(Columns columns, const QStringList &titles, QObject *parent)
    : PagedQueryModel(parent)
    , m_columns(columns)
{
    setTitles(titles);
}

void VisitListModel::show(SqlStatement statement, Database &db, Reading reading)
{
    // Rebuilt on every show, so a service colour changed since the last read takes effect; stored
    // colours that do not parse are left out.
    m_serviceColours.clear();
    for (const Service &service : ServiceRepository(db).all())
        if (const QColor colour = ClinicColours::parseStored(service.RENK); colour.isValid())
            m_serviceColours.insert(service.HIZMETIN_TANIMI, colour);
    setStatement(db, std::move(statement), reading);
}

QVariant VisitListModel::data(const QModelIndex &index, int role) const
{
    if (role != Qt::BackgroundRole)
        return PagedQueryModel::data(index, role);
    const auto cell = [this, &index](int column) { return value(index.row(), column); };
    const QColor colour = ClinicColours::visitRow(
        cell(m_columns.status).toString(), cell(m_columns.control).toInt() == 1,
        m_serviceColours.value(cell(m_columns.service).toString()));
    // An invalid colour gives no background, so the view keeps its default for that row.
    return colour.isValid() ? QVariant(colour) : QVariant();
}
