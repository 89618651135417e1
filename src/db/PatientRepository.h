#pragma once

#include "db/Patient.h"

#include "db/SqlStatement.h"

#include <QSqlQuery>

#include <optional>

class Database;

// The patient registry (Hastalar).
class PatientRepository
{
public:
    // The columns the patient list can be searched by.
    enum class SearchColumn
    {
        Adi,
        Soyadi,
        TCNo,
        Telefon,
        DosyaNo,
        No
    };
    // Order of the unsearched list.
    enum class ListOrder
    {
        NewestFirst,
        LatestRegisteredFirst
    };

    explicit PatientRepository(Database &db)
        : m_db(db)
    {
    }

    std::optional<Patient> findByNo(qint64 no) const;
    std::optional<Patient> findByTc(const QString &tcNo) const;

    // Writes a new patient (all columns but no, aktifpasif and BEKLEYENODEME) and returns
    // its number.
    qint64 insert(const Patient &patient);
    // Rewrites the patient's columns (the same ones) and carries the name, surname and T.C.
    // number into the patient's examinations and admissions.
    void updateWithIdentity(const Patient &patient);
    void setFileNumber(qint64 no, qint64 fileNumber);
    // Changes some columns of one patient.
    void update(qint64 no, const QList<std::pair<QString, QVariant>> &fields);
    void remove(qint64 no);

    // The number the next registered patient will get.
    qint64 nextNo() const;
    // Whether the patient has any admission (then the patient must stay).
    bool hasAdmissions(qint64 no) const;

    // The patient list: rows whose column contains text (Turkish letter case ignored), or
    // every patient in the given order when text is empty. Columns in list order:
    // no, Adi, Soyadi, TCNo, AnneAdi, BabaAdi, Telefon, Boy, Kilo, KanGrubu, Adres,
    // DogumTarihi ("dd.MM.yyyy"), DosyaNo.
    SqlStatement listQuery(SearchColumn column, const QString &text,
                           ListOrder order = ListOrder::NewestFirst) const;
    // The same patients in the same order, with what the printed lists show: no, Adi, Soyadi,
    // TCNo, DogumTarihi (stored form), Meslek, Telefon, Adres, BEKLEYENODEME.
    SqlStatement reportQuery(SearchColumn column, const QString &text,
                             ListOrder order = ListOrder::NewestFirst) const;

private:
    SqlStatement listing(const QString &columns, SearchColumn column, const QString &text,
                         ListOrder order) const;
    std::optional<Patient> findOne(const QString &where, const QVariant &value) const;

    Database &m_db;
};
