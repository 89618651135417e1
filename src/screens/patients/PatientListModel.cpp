/*
 * Paged patient list model that remembers its last search, so the printed reports can cover
 * exactly the rows shown. search replaces the statement and stores the column and text.
 * reportQuery rebuilds a query from them in the same order.
 */
#include "PatientListModel.h"

#include "ui/ClinicGrid.h"

#include <QHeaderView>
#include <QTableView>

PatientListModel::PatientListModel(Database &db, PatientRepository::ListOrder order,
                                   QObject *parent)
    : PagedQueryModel(parent)
    , m_db(db)
    , m_patients(db)
    , m_order(order)
{
    // Titles follow the Column enum order, so valueAt(row, No) reads the first column.
    setTitles({QStringLiteral("NO"), QStringLiteral("HASTA ADI"), QStringLiteral("HASTA SOYADI"),
               QStringLiteral("T.C KİMLİK"), QStringLiteral("ANNE"), QStringLiteral("BABA"),
               QStringLiteral("TELEFON"), QStringLiteral("BOY"), QStringLiteral("KİLO"),
               QStringLiteral("KAN"), QStringLiteral("ADRES"), QStringLiteral("DOĞUM TARİHİ"),
               QStringLiteral("DOSYA NO")});
}

void PatientListModel::showAll()
{
    search(PatientRepository::SearchColumn::Adi, QString());
}

void PatientListModel::search(PatientRepository::SearchColumn column, const QString &text)
{
    // Column and text are stored only after setStatement returns. If it throws, reportQuery still
    // matches the list as it was.
    setStatement(m_db, m_patients.listQuery(column, text, m_order));
    m_column = column;
    m_text = text;
}

SqlStatement PatientListModel::reportQuery() const
{
    return m_patients.reportQuery(m_column, m_text, m_order);
}

QVariant PatientListModel::valueAt(int row, Column column) const
{
    return value(row, column);
}

void PatientListModel::showIn(QTableView *view)
{
    view->setModel(this);
    ClinicGrid::setUp(view);
    // The address column takes the spare width.
    ClinicGrid::fitWidth(view, {{}, Adres});
}
