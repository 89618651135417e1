#pragma once

#include "db/PagedQueryModel.h"
#include <QColor>
#include <QHash>

// A list of visits (admissions or examinations) coloured by the visit's status, control flag
// and service, as the polyclinic's worklist and examination lists are.
class VisitListModel : public PagedQueryModel
{
    Q_OBJECT

public:
    struct Columns
    {
        int status = -1; // -1: the list has no status word
        int control = -1;
        int service = -1;
    };

    VisitListModel(Columns columns, const QStringList &titles, QObject *parent = nullptr);

    // Reads the first rows of statement and the current service colours. Throws
    // DatabaseError when they cannot be read.
    void show(SqlStatement statement, Database &db, Reading reading = Reading::ByPage);
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;

private:
    Columns m_columns;
    QHash<QString, QColor> m_serviceColours;
};
