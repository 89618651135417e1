#pragma once

#include "AnsweringPrompter.h"
#include "FixedClock.h"
#include "ScriptedDesktop.h"
#include "db/ClinicContext.h"
#include "screens/patients/AdmissionWorkflow.h"

#include <QDate>
#include <QStringList>
#include <QTemporaryDir>

#include <memory>
#include <vector>

// A working copy of a generated clinic, opened as the program opens it, with a desktop that
// answers Yes and a clock standing late on the clinic's last day. The benchmarks may write
// into the copy; the generated clinic stays as it was. With KORVELA_TEST_ENGINE=postgres the
// copy is a database of its own on the server KORVELA_TEST_POSTGRES names, moved there as a
// clinic moves up, and dropped at the end.
class BenchClinic
{
public:
    // What the cases act on, read from the clinic once.
    struct Facts
    {
        QDate lastDay;
        qint64 waitingAdmission = 0;   // an ordinary visit waiting today
        qint64 controlAdmission = 0;   // a control visit waiting today
        qint64 completedAdmission = 0; // today's completed visit of the most seen patient
        qint64 completedPatientExaminations = 0;
        qint64 firstExaminationOfMostSeen = 0; // that patient's earliest examination
        QString identityPrefix;                // the first digits of a patient's T.C. number
        QString fileNumber;                    // a patient's whole file number
        // Patients not yet admitted today, ready to be admitted.
        std::vector<AdmissionRequest> admissions;
    };

    // Throws DatabaseError when the folder holds no usable generated clinic.
    explicit BenchClinic(const QString &generatedFolder);
    ~BenchClinic();

    // The working copy's folder (its attached files, and its database unless on the server) and
    // its per-user settings folder.
    QString folder() const { return m_copy.path(); }
    QString settingsFolder() const;

    ClinicContext &context() { return *m_context; }
    Database &db() { return m_context->db(); }
    const Facts &facts() const { return m_facts; }
    // A context of its own on the same working copy, as a new start of the program would get.
    std::unique_ptr<ClinicContext> openContext();

    AnsweringPrompter prompter;
    ScriptedChoosers choosers;
    RecordingShell shell;
    FixedClock clock;
    InlineWork background;

private:
    void copyFile(const QString &generatedFolder);
    void copyOntoServer(const QString &generatedFolder);
    void readFacts();

    QTemporaryDir m_copy;
    DatabaseLocation m_location;
    QString m_serverDatabase; // the copy's database on the server, if there
    std::unique_ptr<ClinicContext> m_context;
    Facts m_facts;
};
