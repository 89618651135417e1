/*
 * Puts four actions on the worklist grid: three status changes built from one table of question,
 * error code and new values, and a deletion. Each action reads the admission of the grid's current
 * row from the panel, runs its database work inside SafeAction with its own error code, and then
 * asks the panel to read the list again.
 */
#include "WorklistCommands.h"

#include "core/Prompter.h"
#include "db/AdmissionRepository.h"
#include "db/ClinicContext.h"
#include "db/SafeAction.h"
#include "screens/polyclinic/WorklistPanel.h"
#include "ui/ClinicGrid.h"

#include <QAction>

WorklistCommands::WorklistCommands(ClinicContext &context, WorklistPanel *panel)
    : QObject(panel)
    , m_context(context)
    , m_panel(panel)
{
    const std::pair<const char *, StatusChange> changes[] = {
        {"MUAYENE İPTAL",
         {"Hasta Kabulu İptal Etmek İstediğinizden Emin misiniz ?", "P0030", Admission::Cancelled,
          "3"}},
        {"MUAYENEYE GELMEDİ",
         {"Hasta Kabulu Gelmedi olarak değiştirmek İstediğinize Emin misiniz ?", "P0031",
          Admission::NotCome, "2"}},
        {"DURUMU BEKLEMEYE AL",
         {"Hasta Kabulu Bekliyor Yapmak İstediğinizden Emin misiniz ?", "P0055", Admission::Waiting,
          "0"}},
    };
    QTableView *grid = panel->ui().DBGrid6;
    QList<QAction *> actions;
    for (const auto &[title, change] : changes) {
        auto *action = new QAction(QString::fromUtf8(title), grid);
        connect(action, &QAction::triggered, this,
                [this, change = change] { changeStatus(change); });
        actions << action;
    }
    auto *removal = new QAction(QStringLiteral("KABUL HASTAYI SİL"), grid);
    connect(removal, &QAction::triggered, this, &WorklistCommands::remove);
    actions << removal;
    const char *const names[] = {"muayeneIptal", "muayeneyeGelmedi", "beklemeyeAl", "kabulSil"};
    // Names are given by position: the three status changes in table order, then the deletion.
    for (qsizetype i = 0; i < actions.size(); ++i)
        actions[i]->setObjectName(QLatin1String(names[i]));
    ClinicGrid::addRowActions(grid, actions);
}

void WorklistCommands::changeStatus(const StatusChange &change)
{
    const std::optional<qint64> admission = m_panel->currentAdmissionNo();
    // With no current row or a declined question nothing is written or read again.
    if (!admission || !m_context.prompter().ask(QString::fromUtf8(change.question)))
        return;
    SafeAction::run(m_context.prompter(), QString::fromLatin1(change.errorCode), [&] {
        AdmissionRepository(m_context.db())
            .setStatus(*admission, change.sonuc, QString::fromLatin1(change.kabul));
    });
    // Runs after SafeAction whether or not the change succeeded.
    m_panel->refresh();
}

void WorklistCommands::remove()
{
    const std::optional<qint64> admission = m_panel->currentAdmissionNo();
    if (!admission)
        return;
    const QString refusal = QStringLiteral(
        "Seçili Hastanın, Muayenesi mevcut olduğundan silmenize izin verilememiştir.");
    SafeAction::run(m_context.prompter(), QStringLiteral("P0059"), [&] {
        AdmissionRepository admissions(m_context.db());
        // Checked before asking, so an examined admission is refused without a question.
        if (admissions.isExamined(*admission)) {
            m_context.prompter().inform(refusal);
            return;
        }
        if (!m_context.prompter().ask(
                QStringLiteral("Hasta Kabulünü Silmek İstediğinizden Emin misiniz ?")))
            return;
        // Another workstation may have saved the examination while the question was open.
        if (admissions.removeUnexamined(*admission) == AdmissionRepository::Removal::Examined)
            m_context.prompter().inform(refusal);
    });
    // The list is read again even after a refusal or a declined question.
    m_panel->refresh();
}
