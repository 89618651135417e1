#pragma once

#include <QList>

// The tables that record part of a visit under its protocol number: whatever renumbers a visit,
// moves it to another patient or deletes its examination goes through this one list, so that no
// record of a visit stays behind under a number another visit may take.
struct VisitTable
{
    enum class Kind
    {
        Examination, // the examination record itself
        Admission,   // the visit's place in the queue
        Record       // a record kept with the visit (diagnoses, prescriptions, reports, files)
    };

    // What a record moved to another patient takes from her.
    enum class Value
    {
        PatientNo,
        PatientNoText, // a few tables keep the patient number as text
        Adi,
        Soyadi,
        FullName,
        TcNo,
        FileNoText
    };
    struct PatientColumn
    {
        const char *name;
        Value value;
    };

    // What deleting the visit's examination record does with the table's rows.
    enum class OnRemoval
    {
        Kept,
        Removed,
        Asked // removed when the user also asks for it (the epicrisis)
    };

    const char *name;
    Kind kind;
    // The visit's day; nullptr when the table's date is not the visit's (a report's own date).
    const char *dateColumn;
    bool dateAsText; // the date is kept as "dd.MM.yyyy" text
    // The columns that name the visit's patient. The file-number columns the program never
    // writes are not among them.
    QList<PatientColumn> patientColumns;
    OnRemoval onRemoval;

    // The column holding the visit's patient number (a table whose rows a deleted examination
    // takes along has one).
    PatientColumn patientNoColumn() const;
};

// Every visit table, in the order a visit's records are changed.
const QList<VisitTable> &visitTables();
