/*
 * Checks a service change step by step before storing it: a chosen name, an amount that MoneyInput
 * accepts, a service still defined under that name, and an examination for the protocol. Each
 * failed step tells the user and returns false. Only changeService writes anything.
 */
#include "ServiceUpdateWorkflow.h"

#include "core/MoneyInput.h"
#include "core/Prompter.h"
#include "db/ClinicContext.h"
#include "db/ExaminationRepository.h"
#include "db/ServiceRepository.h"

ServiceUpdateWorkflow::ServiceUpdateWorkflow(ClinicContext &context)
    : m_context(context)
{
}

bool ServiceUpdateWorkflow::save(const QString &protocolNo, const QString &serviceName,
                                 const QString &amountText)
{
    Prompter &prompter = m_context.prompter();
    if (serviceName.isEmpty()) {
        prompter.inform(QStringLiteral("Lütfen Hizmet Seçiniz."));
        return false;
    }
    const std::optional<Money> amount = MoneyInput::parse(amountText);
    if (!amount) {
        prompter.warn(MoneyInput::invalidText(QStringLiteral("Tutar"), amountText));
        return false;
    }
    // The service is looked up by name at save time, so a service deleted after the list was shown
    // is caught here.
    const std::optional<Service> service =
        ServiceRepository(m_context.db()).findByName(serviceName);
    if (!service) {
        prompter.warn(QStringLiteral("\"%1\" hizmeti bulunamadı; hizmet tanımlarından silinmiş "
                                     "olabilir. Güncelleme yapılmadı.")
                          .arg(serviceName));
        return false;
    }
    // false here means no examination matched protocolNo, so nothing was billed.
    if (!ExaminationRepository(m_context.db()).changeService(protocolNo, *service, *amount)) {
        prompter.warn(QStringLiteral("%1 protokol numaralı muayene kaydı bulunamadı (silinmiş "
                                     "ya da başka hastaya aktarılmış olabilir); güncelleme "
                                     "yapılmadı.")
                          .arg(protocolNo));
        return false;
    }
    prompter.inform(QStringLiteral("İşleminiz Başarıyla Gerçekleştirildi."));
    return true;
}
