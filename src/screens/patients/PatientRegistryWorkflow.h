#pragma once

#include "db/Patient.h"

#include <optional>

class ClinicContext;

// What the registry form holds when the user saves.
struct PatientEntry
{
    Patient patient;
    // The birth-date picker was clicked, typed in or loaded (a blank picker holds a preset
    // date that must not be saved).
    bool birthDateChosen = false;
    // The telephone as typed ("0532 111 22 33"); it is kept in its one stored form.
    QString phoneText;
};

// The patient registry's actions: T.C. lookup, save (new or update), new entry, delete.
// It keeps which patient is loaded (none while a new patient is entered).
class PatientRegistryWorkflow
{
public:
    // Where the form's focus goes after a refused save.
    enum class Focus
    {
        None,
        Phone
    };

    struct SaveResult
    {
        bool saved = false;
        Focus focus = Focus::None;
    };

    // The longest name, and surname, taken: both go together into short text fields
    // elsewhere ("AYŞE YILMAZ").
    static constexpr int NameLimit = 127;

    explicit PatientRegistryWorkflow(ClinicContext &context);

    // Starts a new entry: nobody loaded, a fresh file number.
    void startNew();
    // Loads the patient with that T.C. number; nullopt (and nothing changed) when there is
    // none. A last-period date older than 1000 days comes back blank.
    std::optional<Patient> lookup(const QString &tcNo);
    // Runs the checks in order, showing the first that fails, then registers or updates.
    // After a save the saved patient is loaded.
    SaveResult save(const PatientEntry &entry);
    // Deletes the patient after the checks and the question; true when deleted.
    bool remove(qint64 patientNo);

    bool isPatientLoaded() const { return m_loadedNo != 0; }
    qint64 loadedNo() const { return m_loadedNo; }
    const std::optional<Patient> &loadedPatient() const { return m_loaded; }
    // The file number shown on the form.
    qint64 fileNumber() const { return m_fileNumber; }

private:
    std::optional<QString> checkEntry(const PatientEntry &entry, Focus &focus) const;
    std::optional<Patient> otherPatientWithTc(const QString &tcNo, qint64 ownNo) const;

    ClinicContext &m_context;
    qint64 m_loadedNo = 0;
    std::optional<Patient> m_loaded;
    qint64 m_fileNumber = 0;
};
