#pragma once

#include <QString>

class ClinicContext;

// "HİZMET GÜNCELLE": an examination billed as another service, at the amount typed.
class ServiceUpdateWorkflow
{
public:
    explicit ServiceUpdateWorkflow(ClinicContext &context);

    // "KAYDET": bills the visit protocolNo as the service of that name at amountText (as typed).
    // True when stored and the user was told so. Throws DatabaseError; then nothing changed.
    bool save(const QString &protocolNo, const QString &serviceName, const QString &amountText);

private:
    ClinicContext &m_context;
};
