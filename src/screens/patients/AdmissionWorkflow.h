#pragma once

#include <QString>

class ClinicContext;

// The patient and the choices of one admission attempt.
struct AdmissionRequest
{
    qint64 patientNo = 0;
    QString fullName; // name, one blank, surname
    QString tcNo;
    QString fileNumber;
    QString telephone; // shown on the reception dialog only
    QString service;   // the chosen service's name; empty when none is chosen
    QString visitType; // "GEBELİK", "JİNEKOLOJİK", "DETAYLI USG" or empty
    QString complaint;
};

// Admits a registered patient into today's queue under a new protocol number. The reception
// dialog and the polyclinic dialog share it; Kind holds their few differences.
class AdmissionWorkflow
{
public:
    enum class Kind
    {
        Reception,
        Polyclinic
    };
    enum class Outcome
    {
        Admitted,      // the row is written; the dialog closes
        Stopped,       // refused or answered No; the dialog stays open
        StoppedClosing // refused; the dialog closes
    };

    AdmissionWorkflow(ClinicContext &context, Kind kind);

    Outcome admit(const AdmissionRequest &request);
    // The protocol number of the last admission made, empty before one.
    const QString &lastProtocolNumber() const { return m_lastProtocolNumber; }

    // Examination kind code of a visit type: 2 and 3 for the gynaecological and detailed
    // ultrasound visits, 1 otherwise.
    static qint64 visitTypeCode(const QString &visitType);

private:
    ClinicContext &m_context;
    Kind m_kind;
    QString m_lastProtocolNumber;
};
