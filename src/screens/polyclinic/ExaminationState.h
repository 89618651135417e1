#pragma once

#include "db/DetailedUltrasound.h"
#include "db/Patient.h"

#include <QDate>
#include <QDateTime>
#include <QString>

#include <optional>

// One S.A.T date picker: the date it shows, none while it is blank. A blank picker holds no
// date at all, so nothing of one patient's S.A.T can reach the next one.
struct SatPicker
{
    std::optional<QDate> date;

    bool shown() const { return date.has_value(); }
};

// The examination in progress on the polyclinic screen: which admission is called, the
// values held for saving and printing, the screen's flags and the S.A.T pickers. The
// widgets mirror it; the workflows read and change it.
struct ExaminationState
{
    enum class Tab
    {
        Pregnancy,
        Gynaecology,
        DetailedUltrasound
    };

    // A patient has been called into examination.
    bool HastaSecildi = false;
    // The called admission was cancelled or the patient did not come: saving is refused.
    bool RANDEVUFARKLI = false;
    // "FATURALI HASTA": save the examination as billed.
    bool FATURALI = false;
    // "KONTROL": the called visit is a control visit.
    bool KONTROLHASTASI = false;
    // "GEÇMİŞ MUAYENE": record the examination at the chosen moment instead of now.
    bool GecmisMuayene = false;
    QDateTime pastExaminationMoment;
    // "Kaydet" reads "Güncelle": the called visit's own record was loaded for correction.
    bool updating = false;

    // The called visit has a stored epicrisis: its save button reads "Güncelle".
    bool epicrisisStored = false;
    // The called visit's stored detailed ultrasound (as read at the call, or as saved since);
    // while there is one, its save button reads "Güncelle".
    std::optional<DetailedUltrasound> storedUltrasound;
    // A control visit without a report of its own: the previous visit's report, which the tab
    // shows to start from (saving it stores this visit's own).
    std::optional<DetailedUltrasound> carriedUltrasound;

    // The called admission.
    qint64 admissionNo = 0;
    QString protocolNo;
    qint64 admissionControl = 0;
    qint64 patientNo = 0;
    // The examination's date and time as held for saving ("dd.MM.yyyy", "hh:mm").
    QString examinationDate;
    QString examinationTime;
    // The visit whose prescriptions, diagnoses and files the sections show: the previous
    // visit of a control visit, the visit itself when it was completed, else empty.
    QString recordsProtocol;
    Tab tab = Tab::Pregnancy;

    // The patient row as read at the call, for the header and the details view.
    std::optional<Patient> patient;
    QString patientName;
    QString ageText;

    SatPicker pregnancySat;
    // The S.A.T the loaded visit was saved with (a visit called for correction); an update keeps
    // it unless the doctor changes the S.A.T.
    std::optional<QDate> visitSat;
    SatPicker gynaecologySat;
    SatPicker ultrasoundSat;
    QDate ultrasoundReportDate;

    QString saveCaption() const { return caption(updating); }
    QString epicrisisCaption() const { return caption(epicrisisStored); }
    QString ultrasoundCaption() const { return caption(storedUltrasound.has_value()); }

    static QString caption(bool stored)
    {
        return stored ? QStringLiteral("Güncelle") : QStringLiteral("Kaydet");
    }
};
