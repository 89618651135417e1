#pragma once

#include "db/Appointment.h"
#include "db/Examination.h"
#include "db/Patient.h"
#include "db/Prescription.h"
#include "screens/patients/AdmissionWorkflow.h"
#include "screens/polyclinic/ExaminationState.h"
#include "ui/ScreenLauncher.h"

#include <QList>

#include <functional>
#include <optional>

class ClinicContext;
class ClinicFixture;
class QWidget;

// Every working screen of the program, each made as its opener makes it, on a clinic that
// holds what they show: a waiting visit with a stored examination, a booked appointment, a
// member of staff with a payment, an expense. The protocol number tool's window is among them.
// Built into the tests that go through them all (it needs the screens).
class EveryScreen
{
public:
    struct Opening
    {
        const char *name;
        std::function<QWidget *(ClinicContext &)> create;
        ScreenLauncher::Show show;
        bool asksOnClose = false; // closing asks "close this screen?"
    };

    explicit EveryScreen(ClinicFixture &clinic);

    const QList<Opening> &openings() const { return m_openings; }

private:
    qint64 m_patientNo = 0;
    std::optional<Patient> m_patient;
    ExaminationState m_called;
    Prescription m_prescription;
    Examination m_examination;
    Appointment m_appointment;
    AdmissionRequest m_request;
    QList<Opening> m_openings;
};
