#pragma once

#include "db/SqlStatement.h"

#include <QSqlQuery>
#include <QString>

#include <QDateTime>

#include <optional>

class Database;

// A diagnosis attached to the examination in progress.
struct DraftDiagnosis
{
    QString ICD_kodu;
    QString ICD_aciklama;
    qint64 Hasta_No = 0;
    QString Hasta_AdiSoyadi;
    QDateTime Kayit;
    QString PROTOKOL_NO;
};

// ICD-10 diagnoses of examinations: the saved ones (ICD_MUAYENE) and the drafts of the
// examination in progress (gecici_ICD_MUAYENE). Drafts belong to one workstation; another
// workstation's drafts are never seen or touched.
class DiagnosisRepository
{
public:
    DiagnosisRepository(Database &db, const QString &workstationId)
        : m_db(db)
        , m_workstation(workstationId)
    {
    }

    void clearDrafts();
    // Copies the saved diagnoses of one visit into the drafts (which are emptied first). The
    // copies carry targetProtocol when given, else the visit's own protocol number.
    void copySavedToDrafts(qint64 patientNo, const QString &visitProtocol,
                           const std::optional<QString> &targetProtocol);
    int draftCount() const;
    // The drafts that belong to one examination: its patient and protocol number.
    int draftCountOf(qint64 patientNo, const QString &protocolNo) const;
    bool draftHasCode(const QString &code) const;
    // Attaches a diagnosis chosen in the catalogue; its running number is the number of
    // drafts before it.
    qint64 attach(const DraftDiagnosis &diagnosis);
    void removeDraft(qint64 nosu);

    // Stores the drafts of one examination (its patient and protocol number) as its diagnoses;
    // drafts left from another patient are never taken. Refuses, throwing DatabaseError, when
    // the examination has no record: a diagnosis is never stored without its examination.
    void saveDrafts(qint64 patientNo, const QString &protocolNo);
    // Removes the stored diagnoses of a visit.
    void removeSaved(const QString &protocolNo);
    // The drafts in the order attached. Columns: ICD_kodu, ICD_aciklama, nosu.
    SqlStatement draftsQuery() const;

private:
    Database &m_db;
    QString m_workstation;
};
