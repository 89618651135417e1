#pragma once

#include "db/PatientRepository.h"

#include <QSqlQueryModel>

// The searchable patient list shown by the registry and the polyclinic admission dialog.
class PatientListModel : public QSqlQueryModel
{
    Q_OBJECT

public:
    enum Column
    {
        No,
        Adi,
        Soyadi,
        TCNo,
        AnneAdi,
        BabaAdi,
        Telefon,
        Boy,
        Kilo,
        KanGrubu,
        Adres,
        DogumTarihi,
        DosyaNo
    };

    PatientListModel(Database &db, PatientRepository::ListOrder order, QObject *parent = nullptr);

    // Every patient in the list's own order.
    void showAll();
    // Patients whose column contains text; an empty text shows every patient.
    void search(PatientRepository::SearchColumn column, const QString &text);

    QVariant valueAt(int row, Column column) const;

private:
    void setTitles();

    PatientRepository m_patients;
    PatientRepository::ListOrder m_order;
};
