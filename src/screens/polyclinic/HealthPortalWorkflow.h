#pragma once

#include <QString>

class ClinicContext;
struct ExaminationState;

// The two e-health buttons of the examination screen: the national e-health portal and its
// prescription site, opened in the desktop's web browser for the patient in examination.
class HealthPortalWorkflow
{
public:
    enum class Site
    {
        Portal,
        Prescriptions
    };

    static inline const QString DefaultPortal = QStringLiteral("https://enabiz.gov.tr/");
    static inline const QString DefaultPrescriptions =
        QStringLiteral("https://erecete.sgk.gov.tr/");

    HealthPortalWorkflow(ClinicContext &context, const ExaminationState &state)
        : m_context(context)
        , m_state(state)
    {
    }

    // The address of a site: the setting, or the public address when it is not set.
    QString address(Site site) const;
    // Checks, records the address in TarayiciUrl and opens it; true when it was handed to the
    // browser.
    bool open(Site site);

private:
    ClinicContext &m_context;
    const ExaminationState &m_state;
};
