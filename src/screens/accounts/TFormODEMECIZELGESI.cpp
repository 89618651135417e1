/*
 * Shows a patient's ledger: the account figures at the top and the ledger rows in a paged grid,
 * with buttons that open the payment, charge and cancellation dialogs and print reports. The copy
 * chosen at construction sets the object names and decides whether choosing a patient and the
 * every-patient report are offered. m_patient is the screen's one piece of state. refresh reads
 * the figures and rows for that patient, or every patient's rows while it is empty. Each dialog
 * holds a reference to it and asks for a refresh through its signal once it has stored something.
 */
#include "TFormODEMECIZELGESI.h"

#include "ui_LedgerScreen.h"

#include "core/AgeText.h"
#include "core/Clock.h"
#include "core/DateText.h"
#include "db/ClinicContext.h"
#include "db/LedgerRepository.h"
#include "db/PatientRepository.h"
#include "db/SafeAction.h"
#include "screens/accounts/LedgerModel.h"
#include "screens/accounts/LedgerWorkflow.h"
#include "screens/accounts/TFormIPTAL.h"
#include "screens/accounts/TFormISLEMGIR.h"
#include "screens/accounts/TFormODEMEYAP.h"
#include "screens/patients/PatientListReports.h"
#include "screens/patients/PatientPicker.h"
#include "ui/ClinicGrid.h"
#include "ui/ReportPreviewDialog.h"
#include "ui/ScreenLauncher.h"

#include <QHeaderView>

// What tells the two copies apart.
struct TFormODEMECIZELGESI::CopyTraits
{
    const char *screen;
    const char *paymentDialog;
    const char *chargeDialog;
    const char *cancelDialog;
    bool choosesPatient;
    bool printsEveryPatient; // "TÜM HASTALAR ÇİZELGE RAPORU"
};

// Index 0 is the copy opened for a chosen patient and 1 is the unbound copy. The function-local
// static keeps the returned reference valid for as long as m_copy holds it.
const TFormODEMECIZELGESI::CopyTraits &TFormODEMECIZELGESI::traits(Copy copy)
{
    static const CopyTraits copies[] = {
        {"TFormODEMECIZELGESI", "TFormODEMEYAP", "TFormISLEMGIR", "TFormIPTAL", false, false},
        {"TFormODEMECIZELGESI2", "TFormODEMEYAP2", "TFormISLEMGIR2", "TFormIPTAL2", true, true}};
    return copies[copy == Copy::OfPatient ? 0 : 1];
}

TFormODEMECIZELGESI::TFormODEMECIZELGESI(ClinicContext &context, Copy copy, QWidget *parent)
    : QWidget(parent, Qt::Window)
    , m_ui(std::make_unique<Ui::LedgerScreen>())
    , m_context(context)
    , m_copy(traits(copy))
    , m_rows(new LedgerModel(this))
{
    m_ui->setupUi(this);
    setObjectName(QLatin1String(m_copy.screen));
    QPalette band = m_ui->bekleyenBandi->palette();
    // Paints the balance band and its two labels red with white text.
    band.setColor(QPalette::Window, QColor(0xC6, 0x28, 0x28));
    band.setColor(QPalette::WindowText, Qt::white);
    m_ui->bekleyenBandi->setPalette(band);
    for (QLabel *label : {m_ui->bekleyenEtiketi, m_ui->bekleyenOdeme})
        label->setPalette(band);

    m_ui->DBGrid1->setModel(m_rows);
    ClinicGrid::setUp(m_ui->DBGrid1);
    ClinicGrid::fitWidth(m_ui->DBGrid1, {{LedgerModel::Aciklama}, LedgerModel::Aciklama});
    // A failed page read reaches the user as a warning.
    connect(m_rows, &PagedQueryModel::readFailed, this,
            [this](const QString &message) { m_context.prompter().warn(message); });

    m_ui->hastaSecButton->setVisible(m_copy.choosesPatient);
    connect(m_ui->hastaSecButton, &QPushButton::clicked, this, &TFormODEMECIZELGESI::choosePatient);
    connect(m_ui->odemeYapButton, &QPushButton::clicked, this, &TFormODEMECIZELGESI::openPayment);
    connect(m_ui->islemGirButton, &QPushButton::clicked, this, &TFormODEMECIZELGESI::openCharge);
    connect(m_ui->iptalButton, &QPushButton::clicked, this, &TFormODEMECIZELGESI::openCancel);
    connect(m_ui->raporButton, &QPushButton::clicked, this, &TFormODEMECIZELGESI::printReport);
    m_ui->tumRaporButton->setVisible(m_copy.printsEveryPatient);
    connect(m_ui->tumRaporButton, &QPushButton::clicked, this,
            &TFormODEMECIZELGESI::printEveryPatient);
    connect(m_ui->kapatButton, &QPushButton::clicked, this, &QWidget::close);
    // This first refresh has no patient yet, so it lists every patient's rows.
    SafeAction::run(m_context.prompter(), [this] { refresh(); });
    resize(1180, 700);
}

TFormODEMECIZELGESI::~TFormODEMECIZELGESI() = default;

void TFormODEMECIZELGESI::showPatient(qint64 patientNo)
{
    // The patient is read again by number, so the labels and figures show the record as the
    // database now holds it.
    m_patient = PatientRepository(m_context.db()).findByNo(patientNo);
    if (!m_patient)
        throw DatabaseError(QStringLiteral("Seçilen hasta bulunamadı; başka bir istasyonda "
                                           "silinmiş olabilir."));
    const Patient &p = *m_patient;
    m_ui->adiSoyadi->setText(p.Adi + u' ' + p.Soyadi);
    m_ui->telefon->setText(QStringLiteral("TEL : ") + p.Telefon);
    m_ui->tcNo->setText(QStringLiteral("T.C. NO : ") + p.TCNo);
    // The age part is left empty when no valid birth date is stored, while the date itself still
    // goes through DateText.
    m_ui->dogumTarihi->setText(
        QStringLiteral("D.T : ") + DateText::toText(p.DogumTarihi) + QStringLiteral(" YAŞ : ") +
        (p.DogumTarihi.isValid() ? AgeText::between(p.DogumTarihi, m_context.clock().today())
                                 : QString()));
    m_ui->meslek->setText(QStringLiteral("MESLEK : ") + p.Meslek);
    m_ui->hastaNo->setText(QString::number(p.no));
    // Rows and figures are read only after the labels are filled, once the patient is known to
    // exist.
    refresh();
}

void TFormODEMECIZELGESI::refresh()
{
    LedgerRepository ledger(m_context.db());
    // With a patient, the figures and rows are that patient's. Without one, only the rows change,
    // to every patient's, and the figure labels keep what they showed before.
    if (m_patient) {
        showFigures(ledger.figures(m_patient->no));
        m_rows->setStatement(m_context.db(), ledger.paymentsQuery(m_patient->no));
    } else {
        m_rows->setStatement(m_context.db(), ledger.allRowsQuery());
    }
    // Every patient's rows name the patient; one patient's rows need not.
    m_ui->DBGrid1->setColumnHidden(LedgerModel::HastaAdi, m_patient.has_value());
    // Id and IptalEdilenId are hidden again on each refresh, after the new statement is set.
    for (const int key : {LedgerModel::Id, LedgerModel::IptalEdilenId})
        m_ui->DBGrid1->setColumnHidden(key, true);
}

void TFormODEMECIZELGESI::showFigures(const LedgerFigures &figures)
{
    m_ui->bekleyenOdeme->setText(figures.balance.toDisplay());
    m_ui->toplamOdeme->setText(figures.paid.toDisplay());
    m_ui->islemAdi->setText(figures.lastChargeName);
    // When there is no last charge, the amount label is left empty.
    m_ui->islemTutari->setText(figures.lastChargeAmount ? figures.lastChargeAmount->toDisplay()
                                                        : QString());
    const std::pair<QLabel *, int> counts[] = {
        {m_ui->kabulSayisi, figures.admissions},
        {m_ui->muayeneSayisi, figures.examinations},
        {m_ui->kontrolSayisi, figures.controlExaminations},
        {m_ui->receteSayisi, figures.prescriptions},
        {m_ui->faturaliSayisi, figures.billedExaminations},
        {m_ui->faturasizSayisi, figures.unbilledExaminations},
        {m_ui->bitenKabul, figures.admissionsDone},
        {m_ui->bekleyenKabul, figures.admissionsWaiting},
        {m_ui->iptalKabul, figures.admissionsCancelled},
        {m_ui->gelmeyenKabul, figures.admissionsNotCome}};
    for (const auto &[label, count] : counts)
        label->setText(QString::number(count));
    m_ui->muayeneTutari->setText(figures.examinationTotal.toDisplay());
    m_ui->muayeneIndirimi->setText(figures.discountTotal.toDisplay());
}

void TFormODEMECIZELGESI::choosePatient()
{
    auto *picker = new PatientPicker(m_context);
    // Runs inside SafeAction::run because showPatient throws DatabaseError when the patient is not
    // found.
    connect(picker, &PatientPicker::chosen, this, [this](qint64 patientNo) {
        SafeAction::run(m_context.prompter(), [&] { showPatient(patientNo); });
    });
    ScreenLauncher::open(picker, this, ScreenLauncher::Show::Centered);
}

void TFormODEMECIZELGESI::openPayment()
{
    SafeAction::run(m_context.prompter(), [this] {
        // canTakePayment tells the user itself when there is nothing to pay, so returning here
        // needs no message.
        if (!LedgerWorkflow(m_context, m_patient).canTakePayment())
            return;
        // The dialog keeps a reference to m_patient, so its save acts on whichever patient this
        // screen shows at that moment.
        auto *dialog = new TFormODEMEYAP(m_context, m_patient);
        dialog->setObjectName(QLatin1String(m_copy.paymentDialog));
        // A stored payment changes both the balance and the rows, so the ledger reads both again.
        connect(dialog, &TFormODEMEYAP::paid, this,
                [this] { SafeAction::run(m_context.prompter(), [this] { refresh(); }); });
        ScreenLauncher::open(dialog, this, ScreenLauncher::Show::Centered);
    });
}

void TFormODEMECIZELGESI::openCharge()
{
    // Without a patient there is no account to charge; requirePatient tells the user so.
    if (!LedgerWorkflow(m_context, m_patient).requirePatient())
        return;
    auto *dialog = new TFormISLEMGIR(m_context, m_patient);
    dialog->setObjectName(QLatin1String(m_copy.chargeDialog));
    connect(dialog, &TFormISLEMGIR::charged, this,
            [this] { SafeAction::run(m_context.prompter(), [this] { refresh(); }); });
    ScreenLauncher::open(dialog, this, ScreenLauncher::Show::Centered);
}

void TFormODEMECIZELGESI::openCancel()
{
    // The row shown selected: the view's current row may be one the user never picked.
    const QModelIndexList selected = m_ui->DBGrid1->selectionModel()->selectedRows();
    LedgerWorkflow::ShownRow row;
    QString shown;
    // With no row selected, row keeps id 0 and shown stays empty, and canCancel refuses and tells
    // the user.
    if (!selected.isEmpty()) {
        const int r = selected.first().row();
        // These values are taken from the model as shown; canCancel answers Outdated when they no
        // longer match the database.
        row = {m_rows->value(r, LedgerModel::Id).toLongLong(), m_rows->isCancelled(r),
               m_rows->isCancellation(r)};
        // Empty cells are skipped, so a row without a payment type reads as its description,
        // amount and date joined by two blanks.
        QStringList parts;
        for (const int column : {LedgerModel::Aciklama, LedgerModel::Tutar, LedgerModel::OdemeTuru,
                                 LedgerModel::Tarih})
            if (const QString text = m_rows->index(r, column).data().toString().trimmed();
                !text.isEmpty())
                parts << text;
        shown = parts.join(QStringLiteral("  "));
    }
    SafeAction::run(m_context.prompter(), [&] {
        switch (LedgerWorkflow(m_context, m_patient).canCancel(row)) {
        case LedgerWorkflow::Outcome::Refused:
            return;
        case LedgerWorkflow::Outcome::Outdated:
            // Reading the rows again replaces the stale ones instead of opening a dialog for a row
            // that has changed.
            refresh();
            return;
        case LedgerWorkflow::Outcome::Done:
            break;
        }
        auto *dialog = new TFormIPTAL(m_context, m_patient, row, shown);
        dialog->setObjectName(QLatin1String(m_copy.cancelDialog));
        connect(dialog, &TFormIPTAL::changed, this,
                [this] { SafeAction::run(m_context.prompter(), [this] { refresh(); }); });
        ScreenLauncher::open(dialog, this, ScreenLauncher::Show::Centered);
    });
}

void TFormODEMECIZELGESI::printReport()
{
    LedgerWorkflow ledger(m_context, m_patient);
    // The report covers one patient, so the unbound copy needs a patient chosen first.
    if (!ledger.requirePatient())
        return;
    SafeAction::run(m_context.prompter(), [&] {
        ReportPreviewDialog::preview(ledger.report(), m_context.choosers(), m_context.prompter(),
                                     this);
    });
}

void TFormODEMECIZELGESI::printEveryPatient()
{
    // The registry's payments report over the unsearched list: every patient.
    SafeAction::run(m_context.prompter(), [this] {
        // The empty search text gives the unsearched list.
        const SqlStatement everyPatient =
            PatientRepository(m_context.db())
                .reportQuery(PatientRepository::SearchColumn::Adi, QString());
        // When payments yields no report, no preview opens.
        if (const std::optional<ReportDocument> report =
                PatientListReports::payments(m_context, everyPatient))
            ReportPreviewDialog::preview(*report, m_context.choosers(), m_context.prompter(), this);
    });
}
