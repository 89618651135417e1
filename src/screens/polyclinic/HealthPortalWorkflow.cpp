/*
 * Opens one of two e-health web sites in the desktop browser. It first checks that a patient is
 * called and that the visit has at least one diagnosis draft. The address comes from user
 * settings, with a public default. It must parse as an http or https URL, and it is stored in
 * TarayiciUrl before the shell opens it. Each failed step tells the user and returns false.
 */
#include "HealthPortalWorkflow.h"

#include "core/Prompter.h"
#include "core/Shell.h"
#include "core/UserSettings.h"
#include "db/ClinicContext.h"
#include "db/DiagnosisRepository.h"
#include "db/SafeAction.h"
#include "screens/polyclinic/ExaminationState.h"

#include <QUrl>

QString HealthPortalWorkflow::address(Site site) const
{
    const bool portal = site == Site::Portal;
    const QString stored =
        m_context.settings()
            .text(portal ? SettingKeys::EnabizAdresi : SettingKeys::EnabizReceteAdresi)
            .trimmed();
    // A blank or whitespace-only setting counts as unset, so the default address is used.
    return stored.isEmpty() ? (portal ? DefaultPortal : DefaultPrescriptions) : stored;
}

bool HealthPortalWorkflow::open(Site site)
{
    Prompter &prompter = m_context.prompter();
    if (!m_state.HastaSecildi) {
        prompter.inform(QStringLiteral("Lütfen Önce Hasta Seçin."));
        return false;
    }
    int drafts = 0;
    if (!SafeAction::run(prompter, [&] {
            drafts = DiagnosisRepository(m_context.db(), m_context.workstationId).draftCount();
        }))
        return false;
    // Opening needs at least one diagnosis draft for this workstation; with none the user is asked
    // to add an ICD-10 diagnosis.
    if (drafts == 0) {
        prompter.inform(QStringLiteral("Lütfen ICD-10 TANI TEŞHİS Ekleyiniz.."));
        return false;
    }
    const QString url = address(site);
    // Only web addresses go to the shell: a setting naming a program or a file is not run.
    const QUrl parsed(url, QUrl::StrictMode);
    if (!parsed.isValid() ||
        (parsed.scheme() != QLatin1String("https") && parsed.scheme() != QLatin1String("http"))) {
        prompter.warn(QStringLiteral("e-Nabız adresi geçerli bir web adresi değil: %1").arg(url));
        return false;
    }
    // The address is stored before the browser is asked, so it stays recorded even when opening
    // fails.
    m_context.settings().setValue(SettingKeys::TarayiciUrl, url);
    if (!m_context.shell().open(url)) {
        prompter.warn(QStringLiteral("%1 adresi tarayıcıda açılamadı.").arg(url));
        return false;
    }
    return true;
}
