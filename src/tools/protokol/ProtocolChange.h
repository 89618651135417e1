#pragma once

#include "db/SqlStatement.h"

#include <QDate>
#include <QList>
#include <QString>

#include <optional>

class Database;

// Giving an examination another protocol number: the examination and every record of its visit
// (admission, diagnoses, prescriptions, epicrisis, ultrasound report, images, documents) move
// to the new number, and to the new date, together, in one transaction.
class ProtocolChange
{
public:
    // How many rows of each table carry a number.
    struct Count
    {
        QString table;
        int rows = 0;
    };

    // The patient searches of the patient list: by T.C. number, name, surname or file number.
    enum class PatientSearch
    {
        TCNo,
        Adi,
        Soyadi,
        DosyaNo
    };

    explicit ProtocolChange(Database &db)
        : m_db(db)
    {
    }

    QList<Count> countsOf(const QString &protocolNo) const;
    // Why oldNo cannot become newNo; none when it can. newNo must be written as the clinic
    // writes its numbers; one that a record of another visit carries (also with leading zeros)
    // is refused: the two visits would become one.
    std::optional<QString> refusal(const QString &oldNo, const QString &newNo) const;
    // Moves every record of the visit oldNo, whose examination is examinationNo, to newNo and
    // day (billed marks the examination as billed and its admission so). Checks refusal again
    // inside the write, and that the examination still carries oldNo; throws DatabaseError
    // with its text, and nothing is changed, when either fails.
    void apply(qint64 examinationNo, const QString &oldNo, const QString &newNo, const QDate &day,
               bool billed);

    // Columns: no, TCNo, Adi, Soyadi, DosyaNo, DogumTarihi, Telefon.
    static SqlStatement patientsQuery(PatientSearch search, const QString &text);
    // Columns: HASTA_NO, TARIH, SAAT, HASTA_ADI, HASTA_SOYADI, HASTA_TC, SIKAYET_HIKAYESI,
    // MUAYENE_NOT, PROTOKOL_NO, MUAYENE_NO; one patient's (patientNo set) or everyone's,
    // narrowed by a part of the protocol number, newest first.
    static SqlStatement examinationsQuery(std::optional<qint64> patientNo,
                                          const QString &protocolPart);
    // The same columns, no row: the list before a patient is chosen.
    static SqlStatement noExaminationsQuery();

private:
    Database &m_db;
};
