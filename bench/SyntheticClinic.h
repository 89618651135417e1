#pragma once

#include <QDate>
#include <QString>

// Writes a synthetic clinic into a new clinic folder, the same one for the same options:
// patients registering over the years and coming back for follow-ups, their admissions in
// every state, examinations with diagnoses and prescriptions, ledger entries, calendar
// appointments and the chat of two workstations. The clinic's last day is its "today": a busy
// day with patients still waiting (an ordinary and a control visit among them) and the
// completed visit of patient 1, who has come LongStandingExaminations times over the years.
class SyntheticClinic
{
public:
    struct Options
    {
        // 1 is a clinic of 50 000 patients and about 250 000 admissions in ten years.
        double scale = 1.0;
        int years = 10;
        quint64 seed = 20260310;
        QDate lastDay = QDate(2026, 3, 10);
    };

    struct Counts
    {
        qint64 patients = 0;
        qint64 admissions = 0;
        qint64 lastDayAdmissions = 0;
        qint64 examinations = 0;
        qint64 diagnoses = 0;
        qint64 prescriptions = 0;
        qint64 prescriptionLines = 0;
        qint64 ledgerRows = 0;
        qint64 epicrises = 0;
        qint64 ultrasounds = 0;
        qint64 appointments = 0;
        qint64 chatMessages = 0;
        qint64 catalogueCodes = 0;
    };

    static constexpr int LongStandingExaminations = 40;
    static constexpr qint64 LongStandingPatient = 1;

    // Creates the clinic database in folder, which must not hold one yet. Throws DatabaseError.
    static Counts generate(const QString &folder, const Options &options);
};
