#pragma once

#include <QSqlQuery>
#include <QString>

#include <optional>

class Database;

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
    // The drafts in the order attached. Columns: ICD_kodu, ICD_aciklama, nosu.
    QSqlQuery draftsQuery() const;

private:
    Database &m_db;
    QString m_workstation;
};
