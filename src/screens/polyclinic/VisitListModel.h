#pragma once

#include <QColor>
#include <QHash>
#include <QSqlQueryModel>

class Database;

// A list of visits (admissions or examinations) coloured by the visit's status, control flag
// and service, as the polyclinic's worklist and examination lists are.
class VisitListModel : public QSqlQueryModel
{
    Q_OBJECT

public:
    struct Columns
    {
        int status = -1; // -1: the list has no status word
        int control = -1;
        int service = -1;
    };

    VisitListModel(Columns columns, QStringList titles, QObject *parent = nullptr);

    // Reads the rows of query and the current service colours.
    void show(QSqlQuery &&query, Database &db);
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;

private:
    Columns m_columns;
    QStringList m_titles;
    QHash<QString, QColor> m_serviceColours;
};
