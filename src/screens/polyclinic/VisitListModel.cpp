#include "VisitListModel.h"

#include "db/ServiceRepository.h"
#include "ui/ClinicColours.h"

VisitListModel::VisitListModel(Columns columns, QStringList titles, QObject *parent)
    : QSqlQueryModel(parent)
    , m_columns(columns)
    , m_titles(std::move(titles))
{
}

void VisitListModel::show(QSqlQuery &&query, Database &db)
{
    m_serviceColours.clear();
    for (const Service &service : ServiceRepository(db).all())
        if (const QColor colour = ClinicColours::parseStored(service.RENK); colour.isValid())
            m_serviceColours.insert(service.HIZMETIN_TANIMI, colour);
    setQuery(std::move(query));
    for (int i = 0; i < m_titles.size(); ++i)
        setHeaderData(i, Qt::Horizontal, m_titles[i]);
}

QVariant VisitListModel::data(const QModelIndex &index, int role) const
{
    if (role != Qt::BackgroundRole)
        return QSqlQueryModel::data(index, role);
    const auto cell = [this, &index](int column) {
        return column < 0 ? QVariant() : QSqlQueryModel::data(this->index(index.row(), column));
    };
    const QColor colour = ClinicColours::visitRow(
        cell(m_columns.status).toString(), cell(m_columns.control).toInt() == 1,
        m_serviceColours.value(cell(m_columns.service).toString()));
    return colour.isValid() ? QVariant(colour) : QVariant();
}
