#pragma once

#include <QString>

class Prompter;
class UserSettings;

// The login button of the keypad. The stored login code is a digest (GirisSifresi); before the
// first login of a user profile only the default code opens the program, and that first login
// stores the digests of the default login and doctor codes and the default theme.
class LoginWorkflow
{
public:
    static inline const QString DefaultLoginCode = QStringLiteral("1");
    static inline const QString DefaultDoctorCode = QStringLiteral("123456");

    enum class Result
    {
        Empty,   // nothing typed: the typed digits stay as they are
        Refused, // wrong code: the caller empties the typed digits
        Opened   // open the main menu
    };

    LoginWorkflow(UserSettings &settings, Prompter &prompter)
        : m_settings(settings)
        , m_prompter(prompter)
    {
    }

    Result login(const QString &typed);

private:
    Result refuse();

    UserSettings &m_settings;
    Prompter &m_prompter;
};
