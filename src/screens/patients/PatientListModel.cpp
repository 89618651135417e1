#include "PatientListModel.h"

PatientListModel::PatientListModel(Database &db, PatientRepository::ListOrder order,
                                   QObject *parent)
    : QSqlQueryModel(parent)
    , m_patients(db)
    , m_order(order)
{
}

void PatientListModel::showAll()
{
    search(PatientRepository::SearchColumn::Adi, QString());
}

void PatientListModel::search(PatientRepository::SearchColumn column, const QString &text)
{
    setQuery(m_patients.listQuery(column, text, m_order));
    setTitles();
}

QVariant PatientListModel::valueAt(int row, Column column) const
{
    return data(index(row, column));
}

void PatientListModel::setTitles()
{
    const QStringList titles{
        QStringLiteral("NO"),         QStringLiteral("HASTA ADI"), QStringLiteral("HASTA SOYADI"),
        QStringLiteral("T.C KİMLİK"), QStringLiteral("ANNE"),      QStringLiteral("BABA"),
        QStringLiteral("TELEFON"),    QStringLiteral("BOY"),       QStringLiteral("KİLO"),
        QStringLiteral("KAN"),        QStringLiteral("ADRES"),     QStringLiteral("DOĞUM TARİHİ"),
        QStringLiteral("DOSYA NO")};
    for (int i = 0; i < titles.size(); ++i)
        setHeaderData(i, Qt::Horizontal, titles[i]);
}
