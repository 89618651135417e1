#pragma once

#include "db/DetailedUltrasound.h"

#include <QList>

#include <optional>

class Database;

// The detailed ultrasound reports (DETAYLI_USG), one per examination, found by the visit's
// protocol number.
class DetailedUltrasoundRepository
{
public:
    enum class Saved
    {
        Added,
        Updated
    };

    explicit DetailedUltrasoundRepository(Database &db)
        : m_db(db)
    {
    }

    // The visit's report: the first row with its protocol number.
    std::optional<DetailedUltrasound> findByProtocol(const QString &protocolNo) const;
    // Every report of the patient, oldest first by report date.
    QList<DetailedUltrasound> allOf(qint64 patientNo) const;

    // Writes the visit's report into the row the visit has (its name, dates and texts; the
    // patient and protocol number stay), or a new row when it has none, decided inside the
    // write so that two workstations saving at once leave one row.
    Saved save(const DetailedUltrasound &ultrasound);

private:
    QList<DetailedUltrasound> read(const QString &where, const QVariantList &params) const;

    Database &m_db;
};
