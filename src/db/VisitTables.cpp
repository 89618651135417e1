/*
 * Defines the fixed list of visit tables and the lookup of a table's patient-number column.
 * visitTables builds the list once as a function-local static and always returns a reference to
 * that same list, so every caller iterates the tables in one stable order.
 */
#include "VisitTables.h"

VisitTable::PatientColumn VisitTable::patientNoColumn() const
{
    // Returns the first column valued PatientNo or PatientNoText; reaching Q_UNREACHABLE is
    // undefined behaviour, so only tables that have such a column may be asked (Randevu has no
    // patient columns).
    for (const PatientColumn &column : patientColumns)
        if (column.value == Value::PatientNo || column.value == Value::PatientNoText)
            return column;
    Q_UNREACHABLE();
}

const QList<VisitTable> &visitTables()
{
    using Kind = VisitTable::Kind;
    using Value = VisitTable::Value;
    using OnRemoval = VisitTable::OnRemoval;
    // Each entry gives name, kind, date column, date-as-text flag, patient columns and removal
    // rule. Callers such as VisitNumbers read query results by position in this list, at 2 * i, so
    // the list must keep its order.
    static const QList<VisitTable> tables{
        {"MUAYENE_TAKIP",
         Kind::Examination,
         "TARIH",
         false,
         {{"HASTA_NO", Value::PatientNo},
          {"HASTA_ADI", Value::Adi},
          {"HASTA_SOYADI", Value::Soyadi},
          {"HASTA_TC", Value::TcNo}},
         OnRemoval::Removed},
        {"EPIKRIZ",
         Kind::Record,
         "TARIH",
         false,
         {{"HASTA_NO", Value::PatientNo}, {"HASTA_ADISOYADI", Value::FullName}},
         OnRemoval::Asked},
        {"ICD_MUAYENE",
         Kind::Record,
         "Tarih",
         false,
         {{"Hasta_No", Value::PatientNo}, {"Hasta_AdiSoyadi", Value::FullName}},
         OnRemoval::Removed},
        // A transfer closes the target's own admission and deletes this one instead.
        {"Randevu", Kind::Admission, "Tarih", false, {}, OnRemoval::Kept},
        {"ANA_Receteler",
         Kind::Record,
         "Tarih",
         false,
         {{"MusteriNo", Value::PatientNoText}, {"Musteri_AdiSoyadi", Value::FullName}},
         OnRemoval::Kept},
        {"Receteler",
         Kind::Record,
         "ReceteTarihi",
         false,
         {{"MusteriNo", Value::PatientNoText},
          {"Musteri_AdiSoyadi", Value::FullName},
          {"HASTA_TC", Value::TcNo},
          {"HASTA_DOSYANO", Value::FileNoText}},
         OnRemoval::Kept},
        // The report date is the doctor's own entry on the printed report.
        {"DETAYLI_USG",
         Kind::Record,
         nullptr,
         false,
         {{"HASTA_NO", Value::PatientNo}, {"HASTA_ADI", Value::FullName}},
         OnRemoval::Kept},
        {"MuayeneResimleri",
         Kind::Record,
         "DosyaTarihi",
         true,
         {{"Hasta_No", Value::PatientNoText}},
         OnRemoval::Kept},
        {"HastaBelgeleri",
         Kind::Record,
         "DosyaTarihi",
         true,
         {{"Hasta_No", Value::PatientNoText}},
         OnRemoval::Kept},
    };
    return tables;
}
