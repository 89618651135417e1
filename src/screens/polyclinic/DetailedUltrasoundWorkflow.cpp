/*
 * Saves and prints the detailed ultrasound of the called visit. Both methods stop with a message
 * when no patient is called. They run their database work inside SafeAction, so a failure is shown
 * and their result stays empty. save writes what the tab holds and records it in the state, while
 * document builds the printed report from the stored copy.
 */
#include "DetailedUltrasoundWorkflow.h"

#include "core/Clock.h"
#include "core/Prompter.h"
#include "db/ClinicContext.h"
#include "db/DetailedUltrasoundRepository.h"
#include "db/SafeAction.h"
#include "reports/ClinicIdentity.h"
#include "reports/DetailedUltrasoundReport.h"
#include "screens/polyclinic/ExaminationState.h"

DetailedUltrasoundWorkflow::DetailedUltrasoundWorkflow(ClinicContext &context,
                                                       ExaminationState &state)
    : m_context(context)
    , m_state(state)
{
}

bool DetailedUltrasoundWorkflow::save(const DetailedUltrasound &onScreen)
{
    if (!m_state.HastaSecildi) {
        m_context.prompter().inform(QStringLiteral("Lütfen Önce Hasta Seçiniz."));
        return false;
    }
    // The tab's report is stamped with the called patient and protocol; the tab itself supplies
    // only dates and texts.
    DetailedUltrasound ultrasound = onScreen;
    ultrasound.HASTA_NO = m_state.patientNo;
    ultrasound.HASTA_ADI = m_state.patientName;
    ultrasound.PROTOKOL_NO = m_state.protocolNo;
    std::optional<DetailedUltrasoundRepository::Saved> saved;
    SafeAction::run(m_context.prompter(),
                    [&] { saved = DetailedUltrasoundRepository(m_context.db()).save(ultrasound); });
    // Empty when SafeAction caught a failure, so the state keeps its former stored report.
    if (!saved)
        return false;
    // Another workstation may have stored the visit's report first: then this one updated it.
    m_state.storedUltrasound = ultrasound;
    // The repository tells whether a new row was added or the existing one was updated, which
    // picks the message.
    m_context.prompter().inform(*saved == DetailedUltrasoundRepository::Saved::Added
                                    ? QStringLiteral("Detaylı USG Başarıyla kaydedildi.")
                                    : QStringLiteral("Detaylı USG Başarıyla Güncellendi."));
    return true;
}

std::optional<ReportDocument> DetailedUltrasoundWorkflow::document()
{
    Prompter &prompter = m_context.prompter();
    if (!m_state.HastaSecildi) {
        prompter.inform(QStringLiteral("Lütfen Önce Hasta Seçiniz."));
        return std::nullopt;
    }
    std::optional<ReportDocument> document;
    SafeAction::run(prompter, [&] {
        DetailedUltrasoundRepository reports(m_context.db());
        // Read by protocol, so what prints is the stored report, not the tab.
        const std::optional<DetailedUltrasound> stored = reports.findByProtocol(m_state.protocolNo);
        if (!stored) {
            prompter.inform(m_state.protocolNo +
                            QStringLiteral(" Protokol Numarasıyla Kayıtlı Detaylı USG "
                                           "bulunmamaktadır. \r\nLütfen Önce Kayıt İşlemini "
                                           "Tamamlayınız."));
            return;
        }
        // With no patient record loaded, the TC number and phone print blank.
        const Patient patient = m_state.patient.value_or(Patient());
        // The growth chart holds all of the patient's stored reports, placed against the stored
        // report's S.A.T.
        const DetailedUltrasoundPrint print{
            *stored, patient.TCNo, patient.Telefon,
            GrowthChart::pointsOf(reports.allOf(stored->HASTA_NO), stored->SAT)};
        document = DetailedUltrasoundReport::build(ClinicIdentity::load(m_context.db()), print,
                                                   m_context.clock().now());
    });
    return document;
}
