/*
 * Checks a typed login code against the digest stored in the user settings. Before a profile's
 * first login, it accepts only the default code and then seeds the default digests and theme.
 */
#include "LoginWorkflow.h"

#include "core/Digest.h"
#include "core/Prompter.h"
#include "core/UserSettings.h"
#include "ui/Theme.h"

LoginWorkflow::Result LoginWorkflow::refuse()
{
    m_prompter.warn(QStringLiteral("Şifreniz doğru değildir."));
    return Result::Refused;
}

LoginWorkflow::Result LoginWorkflow::login(const QString &typed)
{
    const QString stored = m_settings.text(SettingKeys::GirisSifresi);
    const QString digest = Digest::of(typed);
    if (typed.isEmpty()) {
        m_prompter.warn(QStringLiteral("Lütfen Önce Şifreyi Giriniz."));
        return Result::Empty;
    }
    // Once a digest is stored, only a matching digest opens the program; the default code no
    // longer counts.
    if (!stored.isEmpty())
        return digest == stored ? Result::Opened : refuse();

    if (typed != DefaultLoginCode)
        return refuse();
    m_settings.setValue(SettingKeys::GirisSifresi, Digest::of(DefaultLoginCode));
    // The doctor code is stored digested twice, unlike the login code.
    m_settings.setValue(SettingKeys::DoktorSifresi, Digest::of(Digest::of(DefaultDoctorCode)));
    m_settings.setValue(SettingKeys::TEMA, Theme::DefaultName);
    return Result::Opened;
}
