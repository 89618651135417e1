#pragma once

#include "db/Prescription.h"
#include "db/SqlStatement.h"

#include <QDateTime>
#include <QList>

#include <optional>

class Database;

// Prescriptions: the drug lines being composed (GeciciRecete), which belong to one
// workstation and are never seen or touched by another, and the stored prescriptions, one
// header (ANA_Receteler) and one row per drug (Receteler) under a ten-digit code.
class PrescriptionRepository
{
public:
    // How many diagnosis lines a stored drug line carries.
    static constexpr int DiagnosisColumns = 6;

    PrescriptionRepository(Database &db, const QString &workstationId)
        : m_db(db)
        , m_workstation(workstationId)
    {
    }

    // "1" followed by the serial zero-padded to nine digits; a longer serial follows the "1"
    // as it is.
    static QString codeFor(qint64 serial);

    // The drafts of this workstation, in the order added.
    QList<DraftLine> drafts() const;
    int draftCount() const;
    void clearDrafts();
    // Adds a line for the drug; its running number follows the lines before it.
    qint64 addDraft(const QString &drugName);
    enum class DraftField
    {
        IlacAdi,
        Adet,
        KullanimSekli
    };
    void setDraftField(qint64 no, DraftField field, const QString &text);
    void removeDraft(qint64 no);
    // Replaces the drafts by the drug lines of a stored prescription.
    void loadDrafts(const QString &code);

    // The examination number a prescription opened now carries: the last examination's
    // number plus one.
    qint64 nextExaminationNo() const;

    // Stores the drafts as a new prescription, with the warnings answered while it was written,
    // and returns its code, taken inside the write so
    // that no two prescriptions ever share one (also after a deleted prescription). Throws
    // DatabaseError, writing nothing, when there are no drafts.
    QString save(const Prescription &prescription, const QDateTime &now);
    // Rewrites the opened prescription's own lines from the drafts, keeping its code and date,
    // stores both memos in its header and adds the warnings answered since it was opened.
    // Throws DatabaseError, changing nothing, when there are no drafts or the prescription is
    // gone.
    void update(const Prescription &prescription, const QDateTime &now);
    // Removes a prescription's lines, header and warnings.
    void remove(const QString &code);

    // The headers of a patient's prescriptions, of one visit when protocolNo is given. Columns:
    // Tarih ("dd.MM.yyyy"), TANI, PROTOKOL_NO, not, ReceteKodu.
    SqlStatement headersQuery(qint64 patientNo, const QString &protocolNo = QString()) const;
    std::optional<PrescriptionHeader> header(const QString &code) const;
    QList<PrescriptionLine> lines(const QString &code) const;
    QList<PrescriptionWarning> warnings(const QString &code) const;

private:
    void insertLines(const Prescription &prescription, const QString &code, const QDate &date,
                     const QDateTime &now);
    void insertWarnings(const Prescription &prescription, const QString &code,
                        const QDateTime &now);
    QString nextCode() const;

    Database &m_db;
    QString m_workstation;
};
