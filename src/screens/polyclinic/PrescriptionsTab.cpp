/*
 * Runs the prescription list of the examination screen. It owns a paged model on the given grid
 * that shows the called patient's prescription headers. The grid's row menu, its double click and
 * the new button all become PrescriptionWorkflow calls. Each row command first reads the
 * prescription code of the current row and does nothing when there is none. Work runs inside
 * SafeAction::run with a code for each command. A save on the prescription screen reloads the list
 * through its saved signal. The object is parented to the grid and lives as long as it does.
 */
#include "PrescriptionsTab.h"

#include "core/ErrorText.h"
#include "core/Prompter.h"
#include "db/ClinicContext.h"
#include "db/PagedQueryModel.h"
#include "db/PrescriptionRepository.h"
#include "db/SafeAction.h"
#include "screens/clinical/PrescriptionWorkflow.h"
#include "screens/clinical/TFormReceteOlustur.h"
#include "screens/polyclinic/ExaminationState.h"
#include "ui/ClinicGrid.h"
#include "ui/ReportPreviewDialog.h"
#include "ui/ScreenLauncher.h"

#include <QAbstractButton>
#include <QAction>
#include <QTableView>

namespace {

// Column positions in the headers query: Tani and Not are the columns fitWidth lets shrink, and
// ReceteKodu is read back as the row's key.
enum Column
{
    Tarih,
    Tani,
    ProtokolNo,
    Not,
    ReceteKodu
};

} // namespace

PrescriptionsTab::PrescriptionsTab(ClinicContext &context, const ExaminationState &state,
                                   QTableView *grid, QAbstractButton *newButton, QWidget *screen,
                                   std::function<bool()> connectionCheck)
    : QObject(grid)
    , m_context(context)
    , m_state(state)
    , m_grid(grid)
    , m_screen(screen)
    , m_connectionCheck(std::move(connectionCheck))
    , m_model(new PagedQueryModel(this))
{
    m_model->setTitles({QStringLiteral("TARİH"), QStringLiteral("TANI"),
                        QStringLiteral("PROTOKOL NO"), QStringLiteral("NOT"),
                        QStringLiteral("REÇETE KODU")});
    grid->setModel(m_model);
    ClinicGrid::setUp(grid);
    // The date, protocol number and code stay whole; the diagnosis and note give way.
    ClinicGrid::fitWidth(grid, {{Tani, Not}, Tani});
    connect(m_model, &PagedQueryModel::readFailed, this,
            [this](const QString &message) { m_context.prompter().warn(message); });

    // Makes a named row-menu action parented to the grid; slot can be any callable, which is why
    // the helper is a generic lambda.
    const auto action = [this](const char *name, const QString &text, auto slot) {
        auto *item = new QAction(text, m_grid);
        item->setObjectName(QLatin1String(name));
        connect(item, &QAction::triggered, this, slot);
        return item;
    };
    ClinicGrid::addRowActions(
        grid, {action("R1", QStringLiteral("Reçeteyi Sil"), [this] { removeCurrent(); }),
               action("R2", QStringLiteral("Reçeteyi Görüntüle (ICD-10 yok)"),
                      [this] { reprint(false); }),
               action("R3", QStringLiteral("Reçeteyi Görüntüle (ICD-10 var)"),
                      [this] { reprint(true); })});
    connect(newButton, &QAbstractButton::clicked, this, &PrescriptionsTab::startNew);
    connect(grid, &QTableView::doubleClicked, this, &PrescriptionsTab::openCurrent);
}

// Reads every row at once (Reading::Whole) for the called patient and the records' protocol.
void PrescriptionsTab::refresh()
{
    m_model->setStatement(m_context.db(),
                          PrescriptionRepository(m_context.db(), m_context.workstationId)
                              .headersQuery(m_state.patientNo, m_state.recordsProtocol),
                          PagedQueryModel::Reading::Whole);
}

QString PrescriptionsTab::currentCode() const
{
    const QModelIndex current = m_grid->currentIndex();
    // No current row gives an empty code, which each row command treats as nothing to do.
    return current.isValid() ? m_model->value(current.row(), ReceteKodu).toString() : QString();
}

void PrescriptionsTab::openScreen(const Prescription &prescription)
{
    auto *screen = new TFormReceteOlustur(m_context, m_state, prescription);
    // The reload after a save also runs through SafeAction::run, like the other commands.
    connect(screen, &TFormReceteOlustur::saved, this,
            [this] { SafeAction::run(m_context.prompter(), [this] { refresh(); }); });
    ScreenLauncher::open(screen, m_screen, ScreenLauncher::Show::Centered);
}

void PrescriptionsTab::startNew()
{
    // The connection check comes first; when it fails, no prescription is started.
    if (!m_connectionCheck())
        return;
    SafeAction::run(m_context.prompter(), QStringLiteral("P0005"), [this] {
        if (const std::optional<Prescription> prescription =
                PrescriptionWorkflow(m_context, m_state).startNew())
            openScreen(*prescription);
    });
}

void PrescriptionsTab::openCurrent()
{
    const QString code = currentCode();
    if (code.isEmpty())
        return;
    // Capturing by reference is enough, because SafeAction::run runs the lambda before returning,
    // while code is still in scope.
    SafeAction::run(m_context.prompter(), QStringLiteral("P0053"), [&] {
        if (const std::optional<Prescription> prescription =
                PrescriptionWorkflow(m_context, m_state).open(code))
            openScreen(*prescription);
    });
}

void PrescriptionsTab::removeCurrent()
{
    const QString code = currentCode();
    if (code.isEmpty())
        return;
    SafeAction::run(m_context.prompter(), QStringLiteral("P0014"), [&] {
        // The list reloads only when the workflow reports that the prescription was removed.
        if (PrescriptionWorkflow(m_context, m_state).remove(code))
            refresh();
    });
}

void PrescriptionsTab::reprint(bool withDiagnoses)
{
    const QString code = currentCode();
    if (code.isEmpty())
        return;
    SafeAction::run(
        m_context.prompter(), withDiagnoses ? QStringLiteral("P0016") : QStringLiteral("P0015"),
        [&] {
            const ReportDocument document =
                PrescriptionWorkflow(m_context, m_state).storedDocument(code, withDiagnoses);
            ReportPreviewDialog::preview(document, m_context.choosers(), m_context.prompter(),
                                         m_screen);
        });
}
