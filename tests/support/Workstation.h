#pragma once

#include "AnsweringPrompter.h"
#include "FixedClock.h"
#include "ScriptedDesktop.h"
#include "db/ClinicContext.h"
#include "db/Patient.h"

#include <QStringList>
#include <QTemporaryDir>

#include <functional>
#include <memory>
#include <optional>

// A busy workstation as a program of its own: its own settings folder, the clinic's database,
// a clock that moves on, and rounds of a clinic's day done through the workflows the screens
// use. Each step prints one line when stored (its name) or "hata NAME: why" when refused.
class Workstation
{
public:
    // The first argument of a program started as a workstation.
    static constexpr const char *Flag = "--is-istasyonu";

    Workstation(int station, int generation, const DatabaseLocation &location);

    // One round: a new patient through the whole visit, and a charge and a payment on a
    // patient any workstation registered.
    void round(int number);

    // The workstation program, with the arguments it was started with: the program, Flag,
    // station, generation, rounds (0: until killed), clinic folder and, on a server, its
    // address.
    static int run(const QStringList &arguments);

    // The arguments that start one (after the program itself).
    static QStringList arguments(int station, int generation, int rounds,
                                 const DatabaseLocation &location);

private:
    Database &db() { return m_context->db(); }
    // Runs one step and reports it.
    bool step(const QString &name, const std::function<bool()> &work);
    static void report(const QString &line);
    std::optional<Patient> anyPatient();

    int m_station;
    int m_generation;
    QTemporaryDir m_settings;
    AnsweringPrompter m_prompter;
    ScriptedChoosers m_choosers;
    RecordingShell m_shell;
    FixedClock m_clock;
    InlineWork m_background;
    std::unique_ptr<ClinicContext> m_context;
};
