/*
 * Fills the polyclinic screen's left panel from the database. It holds a diagnoses grid, the
 * called patient's past examinations and a searchable list of every examination, each on a paged
 * query model. The panel is built without a database, and every refresh returns early until attach
 * hands it the ClinicContext. The two examination lists hide their number, flag and protocol
 * columns but still read them by the column enums below, so those enums must follow the column
 * order of the repository's queries. Double clicks turn a row into its examination number and send
 * it out through examinationActivated.
 */
#include "PatientSidePanel.h"

#include "core/BilledOnlyMode.h"
#include "core/Clock.h"
#include "core/DateText.h"
#include "core/ErrorText.h"
#include "core/Prompter.h"
#include "db/ClinicContext.h"
#include "db/DiagnosisRepository.h"
#include "screens/polyclinic/ExaminationState.h"
#include "screens/polyclinic/VisitListModel.h"
#include "ui/ClinicGrid.h"
#include "ui/InputRules.h"

#include <QHeaderView>

namespace {

// Column positions in the past-examinations query, from PastNo at 0 to PastProtokol at 7.
enum PastColumn
{
    PastNo,
    PastTarih,
    PastNot,
    PastSikayet,
    PastUsg,
    PastKontrol,
    PastFatura,
    PastProtokol
};
// Column positions in the all-examinations query, from AllNo at 0 to AllProtokol at 10.
enum AllColumn
{
    AllNo,
    AllTarih,
    AllAdi,
    AllSoyadi,
    AllTc,
    AllSikayet,
    AllNot,
    AllKontrol,
    AllFatura,
    AllHastaNo,
    AllProtokol
};

void hideColumns(QTableView *grid, std::initializer_list<int> columns)
{
    for (int column : columns)
        grid->setColumnHidden(column, true);
}

} // namespace

PatientSidePanel::PatientSidePanel(QWidget *parent)
    : FormWidget(parent)
    , m_diagnoses(new PagedQueryModel(this))
    , m_past(new VisitListModel({-1, PastKontrol, PastFatura},
                                {QString(), QStringLiteral("TARİH"), QStringLiteral("NOT"),
                                 QStringLiteral("SIKAYET HIKAYESI"), QStringLiteral("USG")},
                                this))
    , m_all(new VisitListModel({-1, AllKontrol, AllFatura},
                               {QString(), QStringLiteral("TARİH"), QStringLiteral("HASTA ADI"),
                                QStringLiteral("HASTA SOYADI"), QStringLiteral("KIMLIK NO"),
                                QStringLiteral("SIKAYET HIKAYESI"), QStringLiteral("NOT")},
                               this))
{
    m_diagnoses->setTitles({QStringLiteral("ICD 10"), QStringLiteral("TANIM TEŞHİS")});
    ui().DBGrid1->setModel(m_diagnoses);
    ui().DBGrid4->setModel(m_past);
    ui().DBGrid7->setModel(m_all);
    for (QTableView *grid : {ui().DBGrid1, ui().DBGrid4, ui().DBGrid7})
        ClinicGrid::setUp(grid);

    using Search = ExaminationRepository::Search;
    // Each search box pairs a Search kind with its error code. textEdited fires only when the user
    // types, so setting a box's text from code starts no search.
    const std::tuple<QLineEdit *, Search, const char *> boxes[] = {
        {ui().tumAdArama, Search::Adi, "P0044"},
        {ui().tumSoyadArama, Search::Soyadi, "P0045"},
        {ui().tumTcArama, Search::TC, "P0046"},
        {ui().tumProtokolArama, Search::ProtocolNo, "P0047"}};
    for (const auto &[box, search, code] : boxes)
        connect(box, &QLineEdit::textEdited, this,
                [this, search = search, code = code](const QString &text) {
                    searchAll(search, text, QString::fromLatin1(code));
                });
    connect(ui().DBGrid4, &QTableView::doubleClicked, this, [this](const QModelIndex &index) {
        // fromAll is false for the history grid and true for the all-examinations grid.
        emit examinationActivated(m_past->value(index.row(), PastNo).toLongLong(), false);
    });
    connect(ui().DBGrid7, &QTableView::doubleClicked, this, [this](const QModelIndex &index) {
        emit examinationActivated(m_all->value(index.row(), AllNo).toLongLong(), true);
    });
    connect(ui().filtreleButton, &QPushButton::clicked, this, [this] {
        // The date box must pass its input rules first; the date is then searched in its text
        // form.
        if (!InputRules::accepted(m_context->prompter(), {ui().tumTarih}))
            return;
        searchAll(Search::Date, DateText::toText(ui().tumTarih->date()), QStringLiteral("P0048"));
    });
}

void PatientSidePanel::attach(ClinicContext &context)
{
    // Kept by pointer; the context must outlive the panel, because the models' failure handlers
    // and every refresh use it.
    m_context = &context;
    for (PagedQueryModel *model : {m_diagnoses, static_cast<PagedQueryModel *>(m_past),
                                   static_cast<PagedQueryModel *>(m_all)})
        connect(model, &PagedQueryModel::readFailed, this,
                [this](const QString &message) { m_context->prompter().warn(message); });
    // The date filter starts at today, and the all-examinations list is read at once with no
    // search.
    ui().tumTarih->setDate(context.clock().today());
    refreshAllExaminations();
}

void PatientSidePanel::showPatient(const ExaminationState &state)
{
    // Without a patient record the fields are filled from a default-constructed Patient, so the
    // previous patient's details are not left showing.
    const Patient patient = state.patient.value_or(Patient());
    const bool called = state.patientNo != 0;
    ui().protokolNo->setText(state.protocolNo);
    ui().Label13->setText(state.protocolNo);
    ui().Label14->setText(state.protocolNo);
    ui().tcNo->setText(patient.TCNo);
    ui().adiSoyadi->setText(state.patientName);
    ui().medeniHali->setText(patient.MedeniHali);
    ui().telefon->setText(patient.Telefon);
    ui().dogumTarihi->setText(DateText::toText(patient.DogumTarihi));
    ui().adres->setText(patient.Adres);
    ui().yas->setText(state.ageText);
    refreshDiagnoses();
    refreshPastExaminations(called ? state.patientNo : 0);
}

void PatientSidePanel::refreshDiagnoses()
{
    if (!m_context)
        return;
    // Reads this workstation's diagnosis drafts; column 2 is hidden again after each new
    // statement.
    m_diagnoses->setStatement(
        m_context->db(),
        DiagnosisRepository(m_context->db(), m_context->workstationId).draftsQuery());
    ui().DBGrid1->setColumnHidden(2, true);
}

void PatientSidePanel::refreshPastExaminations(qint64 patientNo)
{
    if (!m_context)
        return;
    // The billed-only mode narrows the list; hidden columns can still be read through value().
    m_past->show(
        ExaminationRepository(m_context->db()).pastQuery(patientNo, m_context->billedOnly().isOn()),
        m_context->db());
    hideColumns(ui().DBGrid4, {PastNo, PastKontrol, PastFatura, PastProtokol});
}

qint64 PatientSidePanel::currentPastExamination() const
{
    // An empty list gives 0. With rows but no cursor the first row is used, so three rows and no
    // selection give row 0's number.
    if (m_past->rowCount() == 0)
        return 0;
    const QModelIndex current = ui().DBGrid4->currentIndex();
    return m_past->value(current.isValid() ? current.row() : 0, PastNo).toLongLong();
}

qint64 PatientSidePanel::currentAllExamination() const
{
    const QModelIndex current = ui().DBGrid7->currentIndex();
    // Unlike the history list, there is no fallback to the first row: no selection gives 0.
    return current.isValid() ? m_all->value(current.row(), AllNo).toLongLong() : 0;
}

void PatientSidePanel::showHistory()
{
    ui().muayeneListeTabs->setCurrentWidget(ui().tabGecmis);
}

void PatientSidePanel::refreshAllExaminations()
{
    if (!m_context)
        return;
    m_all->show(ExaminationRepository(m_context->db())
                    .allQuery(m_allSearch, m_allSearchText, m_context->billedOnly().isOn()),
                m_context->db());
    hideColumns(ui().DBGrid7, {AllNo, AllKontrol, AllFatura, AllHastaNo, AllProtokol});
}

void PatientSidePanel::searchAll(ExaminationRepository::Search search, const QString &text,
                                 const QString &errorCode)
{
    // The search is remembered before reading, so a later refreshAllExaminations repeats it even
    // when this read fails.
    m_allSearch = search;
    m_allSearchText = text;
    // A DatabaseError is caught here because the call comes straight from a widget signal; it is
    // shown with the search's error code.
    try {
        refreshAllExaminations();
    } catch (const DatabaseError &error) {
        m_context->prompter().warn(ErrorText::trapped(errorCode, error.message()));
    }
}
