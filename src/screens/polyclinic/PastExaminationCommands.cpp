/*
 * Connects the past-examination commands of PatientSidePanel to their workflows. The commands come
 * as row actions on the history grid (DBGrid4) and the all-examinations grid (DBGrid7), and as
 * buttons on the panel. Each command reads the examination number from the panel when it is
 * triggered, runs its workflow and re-emits the result as one of this object's signals, so the
 * screen can refresh. The transfer and service-update dialogs are created on the heap and handed
 * to ScreenLauncher; this object only forwards their completion signals.
 */
#include "PastExaminationCommands.h"

#include "db/ClinicContext.h"
#include "db/SafeAction.h"
#include "screens/polyclinic/ExaminationRemovalWorkflow.h"
#include "screens/polyclinic/ExaminationTransferWorkflow.h"
#include "screens/polyclinic/PatientSidePanel.h"
#include "screens/polyclinic/PregnancyFollowUp.h"
#include "screens/polyclinic/SelectedExamination.h"
#include "screens/polyclinic/TFormBEKLEYENLER.h"
#include "screens/polyclinic/TFormTUTAREKLEME.h"
#include "ui/ClinicGrid.h"
#include "ui/ReportPreviewDialog.h"
#include "ui/ScreenLauncher.h"

#include <QAction>

// Parented to the panel, so the commands go away with it; the state is held by reference and has
// to stay alive while the panel does.
PastExaminationCommands::PastExaminationCommands(ClinicContext &context,
                                                 const ExaminationState &state,
                                                 PatientSidePanel *panel, QWidget *screen)
    : QObject(panel)
    , m_context(context)
    , m_state(state)
    , m_panel(panel)
    , m_screen(screen)
{
    QTableView *grid = panel->ui().DBGrid4;
    // Each action is parented to the grid it is added to.
    auto *transfer = new QAction(QStringLiteral("BAŞKA HASTAYA AKTAR"), grid);
    auto *serviceUpdate = new QAction(QStringLiteral("HİZMET GÜNCELLE"), grid);
    auto *removal = new QAction(QStringLiteral("GEÇMİŞ MUAYENEYİ SİL"), grid);
    auto *pregnancyReport = new QAction(QStringLiteral("SEÇİLİ HASTA GEBELİK RAPORU"), grid);
    ClinicGrid::addRowActions(grid, {transfer, serviceUpdate, removal, pregnancyReport});
    connect(pregnancyReport, &QAction::triggered, this,
            &PastExaminationCommands::printPregnancyReport);
    connect(panel->ui().gebelikRaporuButton, &QPushButton::clicked, this,
            &PastExaminationCommands::printPregnancyReport);
    // The history delete, from the row menu or the button, takes the panel's current past
    // examination, which falls back to the first row when none is chosen. fromHistory true selects
    // From::PatientHistory.
    const auto removeFromHistory = [this] { remove(m_panel->currentPastExamination(), true); };
    connect(removal, &QAction::triggered, this, removeFromHistory);
    connect(panel->ui().gecmisSilButton, &QPushButton::clicked, this, removeFromHistory);
    auto *removalFromAll = new QAction(QStringLiteral("MUAYENEYİ SİL"), panel->ui().DBGrid7);
    ClinicGrid::addRowActions(panel->ui().DBGrid7, {removalFromAll});
    // The delete from the all-examinations list takes only a chosen row, giving 0 when none is
    // chosen, and uses From::AllExaminations.
    connect(removalFromAll, &QAction::triggered, this,
            [this] { remove(m_panel->currentAllExamination(), false); });
    connect(transfer, &QAction::triggered, this, &PastExaminationCommands::openTransfer);
    connect(serviceUpdate, &QAction::triggered, this, &PastExaminationCommands::openServiceUpdate);
    connect(panel->ui().aktarButton, &QPushButton::clicked, this,
            &PastExaminationCommands::openTransfer);
    connect(panel->ui().hizmetGuncelleButton, &QPushButton::clicked, this,
            &PastExaminationCommands::openServiceUpdate);
}

void PastExaminationCommands::openTransfer()
{
    // The work runs inside SafeAction::run with this command's code; when start gives none
    // (nothing read, or the user said No), no dialog opens.
    SafeAction::run(m_context.prompter(), QStringLiteral("P0062"), [this] {
        const std::optional<Examination> examination = ExaminationTransferWorkflow(m_context).start(
            m_state, m_panel->currentPastExamination());
        if (!examination)
            return;
        // The waiting-patients dialog gets the protocol and patient numbers of the examination to
        // move; its transferred signal is forwarded unchanged as this object's transferred.
        auto *dialog =
            new TFormBEKLEYENLER(m_context, examination->PROTOKOL_NO, examination->HASTA_NO);
        connect(dialog, &TFormBEKLEYENLER::transferred, this,
                &PastExaminationCommands::transferred);
        ScreenLauncher::open(dialog, m_screen, ScreenLauncher::Show::Centered);
    });
}

void PastExaminationCommands::remove(qint64 examinationNo, bool fromHistory)
{
    using From = ExaminationRemovalWorkflow::From;
    // removed is emitted only when the workflow reports that it deleted the examination.
    if (ExaminationRemovalWorkflow(m_context, m_state)
            .remove(examinationNo, fromHistory ? From::PatientHistory : From::AllExaminations))
        emit removed();
}

void PastExaminationCommands::printPregnancyReport()
{
    // When report gives none it has already told the user why, so nothing is shown here.
    if (const auto document = PregnancyFollowUp::report(m_context, m_state))
        ReportPreviewDialog::preview(*document, m_context.choosers(), m_context.prompter(),
                                     m_screen);
}

void PastExaminationCommands::openServiceUpdate()
{
    SafeAction::run(m_context.prompter(), QStringLiteral("P0065"), [this] {
        const std::optional<Examination> examination =
            SelectedExamination::read(m_context, m_state, m_panel->currentPastExamination());
        if (!examination)
            return;
        // The service-update dialog is given the examination just read, and its updated signal is
        // forwarded as serviceChanged.
        auto *dialog = new TFormTUTAREKLEME(m_context, *examination);
        connect(dialog, &TFormTUTAREKLEME::updated, this, &PastExaminationCommands::serviceChanged);
        ScreenLauncher::open(dialog, m_screen, ScreenLauncher::Show::Centered);
    });
}
