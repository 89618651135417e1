/*
 * Edits the clinic's services for the services tab. listed() feeds the grid, load() enters update
 * mode by remembering the service's number, and save() either updates that number or adds a new
 * service, refusing a name that another service already has. Three pieces of state carry over
 * between calls. m_updating is the update target; it is dropped once update() returns, and also
 * when that service is deleted. m_colourChosen, once set, makes every later save write the colour.
 * m_onlyShown narrows listed() to the service a refused add clashed with, until showAll() runs
 * after a success. Database errors are caught and shown through the prompter, so callers only see
 * a bool or a Removal.
 */
#include "ServiceEditorWorkflow.h"

#include "core/Clock.h"
#include "core/MoneyInput.h"
#include "core/Prompter.h"
#include "core/TurkishText.h"
#include "db/ClinicContext.h"
#include "db/ServiceRepository.h"

namespace {
const QString updatedText = QStringLiteral("Hizmet Bşarıyla Güncellendi.");
const QString duplicateText =
    QStringLiteral("Aynı Hizmet Tanıma ya da Ad a sahip bir Hizmet Zaten Mevcut.");

QString failedText(const DatabaseError &error)
{
    return QStringLiteral("Hizmet kaydedilemedi: ") + error.message();
}
} // namespace

ServiceEditorWorkflow::ServiceEditorWorkflow(ClinicContext &ctx)
    : m_ctx(ctx)
{
}

// When m_onlyShown holds a number, every other service is removed from the list. For example, a
// refused add that clashed with service 7 leaves only row 7 in the grid until a later successful
// save or colour removal calls showAll().
QList<Service> ServiceEditorWorkflow::listed() const
{
    try {
        QList<Service> services = ServiceRepository(m_ctx.db()).all();
        if (m_onlyShown)
            services.removeIf([this](const Service &s) { return s.HIZMET_NO != *m_onlyShown; });
        return services;
    } catch (const DatabaseError &error) {
        m_ctx.prompter().warn(QStringLiteral("Hizmetler okunamadı: ") + error.message());
        return {};
    }
}

ServiceEntry ServiceEditorWorkflow::load(const Service &service)
{
    // From here the next save() updates this number instead of adding a new service. The colour is
    // returned in its stored form, so the tab parses it back for the colour box.
    m_updating = service.HIZMET_NO;
    return {service.HIZMETIN_TANIMI, service.HIZMETIN_FIYATI.toDisplay(), service.RENK};
}

// Services are looked up by name when a patient is admitted, so two may not share one;
// the comparison ignores letter case as the clinic's database always did.
std::optional<Service> ServiceEditorWorkflow::namesake(const QString &name, qint64 exceptNo) const
{
    // save() has already trimmed the name, and stored names are trimmed here, so spaces around a
    // name never hide a clash. Every call reads all services again; a DatabaseError is not caught
    // here and reaches save()'s catch.
    const QString wanted = TurkishText::toUpper(name);
    for (const Service &service : ServiceRepository(m_ctx.db()).all()) {
        if (service.HIZMET_NO != exceptNo &&
            TurkishText::toUpper(service.HIZMETIN_TANIMI.trimmed()) == wanted)
            return service;
    }
    return std::nullopt;
}

void ServiceEditorWorkflow::showAll()
{
    m_onlyShown.reset();
}

bool ServiceEditorWorkflow::save(const ServiceEntry &entry)
{
    Prompter &prompter = m_ctx.prompter();
    // The checks run in order: empty name, empty price, then a price MoneyInput cannot parse. Each
    // one warns and returns false before the database is touched.
    const QString name = entry.name.trimmed();
    if (name.isEmpty()) {
        prompter.warn(QStringLiteral("HZİMET TANIMI YA DA ADI BOŞ OLAMAZ"));
        return false;
    }
    if (entry.price.trimmed().isEmpty()) {
        prompter.warn(QStringLiteral("HZİMET FIYATI BOŞ OLAMAZ"));
        return false;
    }
    const std::optional<Money> price = MoneyInput::parse(entry.price);
    if (!price) {
        prompter.warn(MoneyInput::invalidText(QStringLiteral("Hizmet fiyatı"), entry.price));
        return false;
    }

    Service service;
    service.HIZMETIN_TANIMI = name;
    service.HIZMETIN_FIYATI = *price;
    service.DUZENLEME_TARIHI = m_ctx.clock().today();
    // The colour is set only after the user picked one. The same flag goes to update(), so an
    // update where no colour was picked passes false for it.
    if (m_colourChosen)
        service.RENK = entry.colour;
    try {
        ServiceRepository services(m_ctx.db());
        if (m_updating) {
            // A rename onto another service's name would make admissions pick either of them.
            if (namesake(name, *m_updating)) {
                prompter.warn(duplicateText);
                return false;
            }
            service.HIZMET_NO = *m_updating;
            const bool found = services.update(service, m_colourChosen);
            // Update mode ends whether or not the row was found, so after a row deleted elsewhere
            // the next save adds a service instead.
            m_updating.reset();
            if (!found) {
                prompter.warn(QStringLiteral("Güncellenecek hizmet bulunamadı. Başka bir "
                                             "bilgisayardan silinmiş olabilir."));
                showAll();
                return false;
            }
            prompter.inform(updatedText);
        } else {
            // When adding, 0 is passed as the number to skip. A clash makes the clashing service
            // the only row listed, so the user can see which one blocks the name.
            if (const std::optional<Service> existing = namesake(name, 0)) {
                prompter.warn(duplicateText);
                m_onlyShown = existing->HIZMET_NO;
                return false;
            }
            // A new service gets the same date as both its added and its edited date.
            service.EKLENME_TARIHI = service.DUZENLEME_TARIHI;
            services.add(service);
            prompter.inform(QStringLiteral("Hizmet Bşarıyla Eklendi."));
        }
    } catch (const DatabaseError &error) {
        prompter.warn(failedText(error));
        return false;
    }
    // A successful add or update shows the whole list again.
    showAll();
    return true;
}

ServiceEditorWorkflow::Removal ServiceEditorWorkflow::remove(qint64 serviceNo)
{
    Prompter &prompter = m_ctx.prompter();
    // The control visit service is refused before the question is even asked.
    if (serviceNo == Service::ControlVisitNo) {
        prompter.warn(QStringLiteral("KONTROL HİZMETİNİ SİLEMEZSİNİZ."));
        return Removal::Refused;
    }
    if (!prompter.ask(QStringLiteral("Silmek İstediğinizden Emin misiniz ?")))
        return Removal::Kept;
    try {
        ServiceRepository(m_ctx.db()).remove(serviceNo);
    } catch (const DatabaseError &error) {
        prompter.warn(QStringLiteral("Hizmet silinemedi: ") + error.message());
        return Removal::Refused;
    }
    // If the deleted service was loaded for updating, update mode is dropped so the next save adds
    // instead of aiming at a row that is gone.
    if (m_updating == serviceNo)
        m_updating.reset();
    return Removal::Removed;
}

void ServiceEditorWorkflow::removeColour(qint64 serviceNo)
{
    try {
        ServiceRepository services(m_ctx.db());
        const std::optional<Service> service = services.find(serviceNo);
        // A missing service, or one with no colour, is passed over without a message or a write.
        // Only a coloured service is cleared and reported.
        if (service && !service->RENK.isEmpty()) {
            services.setColour(serviceNo, QString());
            m_ctx.prompter().inform(updatedText);
        }
    } catch (const DatabaseError &error) {
        m_ctx.prompter().warn(failedText(error));
        return;
    }
    showAll();
}
