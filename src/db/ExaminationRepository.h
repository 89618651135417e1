#pragma once

#include "db/Database.h"
#include "db/Examination.h"
#include "db/Service.h"

#include "db/SqlStatement.h"
#include <QList>

#include <QSqlQuery>

#include <optional>

// Examination records (MUAYENE_TAKIP).
class ExaminationRepository
{
public:
    // The searches of the all-examinations list.
    enum class Search
    {
        None,
        Adi,
        Soyadi,
        TC,
        ProtocolNo,
        Date
    };

    explicit ExaminationRepository(Database &db)
        : m_db(db)
    {
    }

    // One examination record by its number.
    std::optional<Examination> find(qint64 examinationNo) const;
    // The record of one visit of a patient.
    std::optional<Examination> findVisit(qint64 patientNo, const QString &protocolNo) const;
    // The patient's latest examination by date (the last of the date order).
    std::optional<Examination> latestOf(qint64 patientNo) const;

    // The MUAYENE_NO of the last row of the patient's past-examinations list (the oldest
    // examination) plus one; 1 when the patient has none. The number the records made during a
    // visit (epicrisis, images, documents) carry; nothing finds rows by it.
    qint64 lastListedNoPlusOne(qint64 patientNo) const;

    // Writes a new examination. A FATURA_HIZMET_NO of 0 leaves the three billing columns
    // empty (the admission's service no longer exists).
    qint64 insert(const Examination &examination);
    // Changes the given columns of the visit's record; returns how many rows changed.
    int updateVisit(const QString &protocolNo, const Database::Fields &fields);
    // Bills the visit as service at amount, in its examination records and its admission row
    // (whose status stays), in one transaction. False, with nothing written, when the visit has
    // no examination record (any more).
    bool changeService(const QString &protocolNo, const Service &service, Money amount);
    // What removeExamination() did.
    enum class Removal
    {
        Removed,
        Gone,           // no record of that number (another workstation deleted it)
        Renumbered,     // the record now belongs to another visit or patient
        HasPrescription // the visit has a prescription: nothing was deleted
    };
    // Deletes an examination record with its diagnoses, and its epicrisis when withEpicrisis,
    // in one transaction, after checking under the write lock that the record is still the
    // visit of the patient it was read as and that the visit has no prescription. Its images,
    // documents and ultrasound report stay.
    Removal removeExamination(const Examination &examination, bool withEpicrisis);
    // True when the patient's visit has a prescription.
    bool hasPrescription(qint64 patientNo, const QString &protocolNo) const;

    // The examination columns the examination screen edits, as they are written.
    static Database::Fields editedColumns(const Examination &examination);

    // The patient's examinations, newest first, for the past-examinations list; only the
    // billed ones when billedOnly. Columns: MUAYENE_NO, TARIH ("dd.MM.yyyy"), MUAYENE_NOT,
    // SIKAYET_HIKAYESI, HASTA_USG, KONTROL, FATURA_TIPI, PROTOKOL_NO.
    SqlStatement pastQuery(qint64 patientNo, bool billedOnly) const;
    // The records of the past-examinations list, whole, in its order.
    QList<Examination> history(qint64 patientNo, bool billedOnly) const;
    // Every examination, newest first, narrowed by a search; only the billed ones when
    // billedOnly. text is a "dd.MM.yyyy" date for Search::Date. Columns: MUAYENE_NO,
    // TARIH ("dd.MM.yyyy"), HASTA_ADI, HASTA_SOYADI, HASTA_TC, SIKAYET_HIKAYESI, MUAYENE_NOT,
    // KONTROL, FATURA_TIPI, HASTA_NO, PROTOKOL_NO. A text search asks the search index first how
    // many rows it names, to choose the quicker way to them; throws DatabaseError.
    SqlStatement allQuery(Search search, const QString &text, bool billedOnly) const;

private:
    std::optional<Examination> findOne(const QString &where, const QVariantList &params) const;

    Database &m_db;
};
