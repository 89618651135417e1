#pragma once

#include <QColor>
#include <QIcon>

// Line icons of the main menu and the chat buttons, drawn in one colour so that they follow
// the theme.
namespace ShellIcons {

enum class Kind
{
    PatientAdmission,
    Polyclinic,
    Appointments,
    HumanResources,
    Expenses,
    Settings,
    Ledger,
    Chat,
    Desktop,
    Exit
};

QIcon icon(Kind kind, const QColor &color, int size);

} // namespace ShellIcons
