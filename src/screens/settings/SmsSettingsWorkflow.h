#pragma once

#include "db/SmsSettings.h"

class ClinicContext;

// The SMS tab: the gateway account, its address, the two message texts and the switch.
class SmsSettingsWorkflow
{
public:
    static inline const QString BookingText = QStringLiteral("Randevunuz başarıyla oluşturuldu.");
    static inline const QString CancellationText = QStringLiteral("Randevunuz iptal edilmiştir.");

    explicit SmsSettingsWorkflow(ClinicContext &ctx)
        : m_ctx(ctx)
    {
    }

    // The stored settings; a message text not stored yet comes as its initial text and an
    // empty gateway path as the provider's usual one. Defaults, after a message, when the
    // database fails.
    SmsSettings load() const;
    // sBitBtn4: true when stored. The gateway address is checked first: a host name with an
    // optional port ("http://" in front is dropped) and a path starting with "/".
    bool save(SmsSettings settings);

private:
    ClinicContext &m_ctx;
};
