#pragma once

#include "db/PagedQueryModel.h"
#include "db/PatientRepository.h"

class QTableView;

// The searchable patient list shown by the registry and the polyclinic admission dialog.
class PatientListModel : public PagedQueryModel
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
    // Patients whose column contains text; an empty text shows every patient. Throws
    // DatabaseError when the list cannot be read.
    void search(PatientRepository::SearchColumn column, const QString &text);

    QVariant valueAt(int row, Column column) const;
    // The patients the list shows now, in its order, with the columns the printed lists need.
    SqlStatement reportQuery() const;

    // Shows the list in view with the program's grid look; the address takes the spare width.
    void showIn(QTableView *view);

private:
    Database &m_db;
    PatientRepository m_patients;
    PatientRepository::ListOrder m_order;
    PatientRepository::SearchColumn m_column = PatientRepository::SearchColumn::Adi;
    QString m_text;
};
