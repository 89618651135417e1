/*
 * The prescription screen. It keeps its own copy of the prescription, while the drug lines live as
 * workstation drafts in the database, shown and edited through DraftLinesModel. The memos are
 * copied into the copy only before save and print. Database steps run through SafeAction::run with
 * the prompter, and each action builds a short-lived PrescriptionWorkflow on the context and
 * examination state. Closing asks first unless the prescription was saved or closing was already
 * confirmed, and an accepted close discards the drafts.
 */
#include "TFormReceteOlustur.h"

#include "ui_TFormReceteOlustur.h"

#include "core/DateText.h"
#include "core/DrugSafety.h"
#include "core/Prompter.h"
#include "db/ClinicContext.h"
#include "db/PrescriptionRepository.h"
#include "db/SafeAction.h"
#include "db/VocabularyRepository.h"
#include "screens/clinical/DraftLinesModel.h"
#include "screens/clinical/PrescriptionWorkflow.h"
#include "screens/clinical/TFormilacListesi.h"
#include "ui/ClinicGrid.h"
#include "ui/InputRules.h"
#include "ui/PickListDelegate.h"
#include "ui/ReportPreviewDialog.h"
#include "ui/ScreenLauncher.h"

#include <QCloseEvent>
#include <QHeaderView>

namespace {

// The text of each vocabulary entry of the kind, in the order all() returns them; these fill the
// grid's pick lists.
QStringList wordings(Database &db, VocabularyRepository::Kind kind)
{
    QStringList texts;
    for (const VocabularyRepository::Entry &entry : VocabularyRepository(db, kind).all())
        texts << entry.text;
    return texts;
}

} // namespace

TFormReceteOlustur::TFormReceteOlustur(ClinicContext &context, const ExaminationState &state,
                                       const Prescription &prescription, QWidget *parent)
    : QWidget(parent, Qt::Tool | Qt::WindowStaysOnTopHint)
    , m_ui(std::make_unique<Ui::TFormReceteOlustur>())
    , m_context(context)
    , m_state(state)
    , m_prescription(prescription)
    , m_lines(new DraftLinesModel(context.db(), context.workstationId, this))
{
    m_ui->setupUi(this);
    for (QPlainTextEdit *memo : {m_ui->Memo1, m_ui->Memo3})
        InputRules::limitText(memo);
    QTableView *grid = m_ui->DBGrid1;
    grid->setModel(m_lines);
    ClinicGrid::setUp(grid);
    // Single cells are selected, so the edit triggers open the editor of the focused cell only.
    grid->setSelectionBehavior(QAbstractItemView::SelectItems);
    // The focused cell opens its editor: the pick list over the dose and usage cells.
    grid->setEditTriggers(QAbstractItemView::AllEditTriggers);
    grid->horizontalHeader()->setStretchLastSection(false);
    auto *pickLists = new PickListDelegate(grid);
    grid->setItemDelegate(pickLists);
    // A line edit that could not be written is shown as a warning; the line keeps its old value.
    connect(m_lines, &DraftLinesModel::writeFailed, this,
            [this](const QString &message) { m_context.prompter().warn(message); });
    // The pick lists and the first reading of the lines run through SafeAction::run with the
    // prompter, as every database step of this screen does.
    SafeAction::run(m_context.prompter(), [&] {
        pickLists->setPickList(DraftLinesModel::Adet,
                               wordings(context.db(), VocabularyRepository::Kind::Quantity),
                               QStringLiteral("ComboBox2"));
        pickLists->setPickList(DraftLinesModel::KullanimSekli,
                               wordings(context.db(), VocabularyRepository::Kind::Usage),
                               QStringLiteral("ComboBox1"));
        refreshLines();
    });

    connect(m_ui->ilacEkleButton, &QPushButton::clicked, this, &TFormReceteOlustur::openCatalogue);
    connect(m_ui->ilacSilButton, &QPushButton::clicked, this, &TFormReceteOlustur::removeLine);
    connect(m_ui->kaydetButton, &QPushButton::clicked, this, &TFormReceteOlustur::save);
    connect(m_ui->yazdirButton, &QPushButton::clicked, this, &TFormReceteOlustur::print);
    connect(m_ui->kapatButton, &QPushButton::clicked, this, &QWidget::close);
    showPrescription();
    // The drug lines take the room the screen is given; the memos keep their height.
    m_ui->mainLayout->setStretchFactor(grid, 1);
    // Resized before scaling, so the scaling starts from 900 by 620.
    resize(900, 620);
    // Designed for a 1366 pixel screen; a wider one gives the drug lines more room.
    ScreenLauncher::scaleToScreen(this, {1300, 1300, 1366});
}

TFormReceteOlustur::~TFormReceteOlustur() = default;

void TFormReceteOlustur::showPrescription()
{
    const Prescription &p = m_prescription;
    m_ui->adiSoyadi->setText(p.patientName);
    m_ui->dosyaNo->setText(p.fileNo);
    m_ui->tcNo->setText(p.tcNo);
    m_ui->protokolNo->setText(p.protocolNo);
    showWarnings();
    m_ui->Label1->setText(QString::number(p.patientNo));
    m_ui->Label3->setText(p.code);
    m_ui->Label4->setText(DateText::toText(p.date));
    m_ui->Label5->setText(QString::number(p.examinationNo));
    m_ui->Memo2->setPlainText(p.diagnosisLines.join(u'\n'));
    m_ui->Memo1->setPlainText(p.note);
    m_ui->Memo3->setPlainText(p.diagnosisText);
    // The button reads as an update for a stored prescription and as a save for a new one.
    m_ui->kaydetButton->setText(p.isStored() ? QStringLiteral("Güncelle")
                                             : QStringLiteral("REÇETEYİ KAYDET"));
}

void TFormReceteOlustur::showWarnings()
{
    const Prescription &p = m_prescription;
    const auto mark = [](QLabel *label, bool warning) {
        label->setStyleSheet(warning ? QStringLiteral("color: #B01E2D; font-weight: bold;")
                                     : QString());
    };
    m_ui->alerjiler->setText(p.allergies.isEmpty() ? QStringLiteral("Kayıtlı alerji yok")
                                                   : p.allergies);
    // The allergy label turns red only when DrugSafety::recordsAllergy accepts the note, not
    // merely when the note is non-empty.
    mark(m_ui->alerjiler, DrugSafety::recordsAllergy(p.allergies));
    m_ui->gebelik->setText(p.pregnancyWeeks.isEmpty()
                               ? QStringLiteral("S.A.T'ye göre gebelik yok")
                               : QStringLiteral("S.A.T'ye göre %1gebe").arg(p.pregnancyWeeks));
    mark(m_ui->gebelik, !p.pregnancyWeeks.isEmpty());
}

void TFormReceteOlustur::readMemos()
{
    // The memos reach m_prescription only here, so save and print call this first.
    m_prescription.note = m_ui->Memo1->toPlainText();
    m_prescription.diagnosisText = m_ui->Memo3->toPlainText();
}

void TFormReceteOlustur::refreshLines()
{
    m_lines->refresh();
    // The column widths are applied again after every reading of the lines.
    shareColumns();
}

void TFormReceteOlustur::openCatalogue()
{
    SafeAction::run(m_context.prompter(), [this] {
        auto *catalogue = new TFormilacListesi(m_context);
        // Each drug picked in the catalogue goes to addLine; the catalogue window is shifted 100
        // pixels right of centre.
        connect(catalogue, &TFormilacListesi::drugPicked, this, &TFormReceteOlustur::addLine);
        ScreenLauncher::open(catalogue, this, ScreenLauncher::Show::Centered);
        catalogue->move(catalogue->pos() + QPoint(100, 0));
    });
}

void TFormReceteOlustur::addLine(const QString &drugName)
{
    SafeAction::run(m_context.prompter(), [&] {
        // m_prescription is passed so any warning question and its answer are kept on it. A
        // refused drug returns before any refresh.
        if (!PrescriptionWorkflow(m_context, m_state).addLine(drugName, m_prescription))
            return;
        refreshLines();
        // The new line's dose is next: its pick list opens.
        m_ui->DBGrid1->setCurrentIndex(
            m_lines->index(m_lines->rowCount() - 1, DraftLinesModel::Adet));
    });
}

void TFormReceteOlustur::removeLine()
{
    const QModelIndex current = m_ui->DBGrid1->currentIndex();
    if (!current.isValid())
        return;
    SafeAction::run(m_context.prompter(), [&] {
        PrescriptionRepository(m_context.db(), m_context.workstationId)
            .removeDraft(m_lines->lineNo(current.row()));
        refreshLines();
    });
}

void TFormReceteOlustur::save()
{
    // A cell still being edited is written first.
    m_ui->DBGrid1->setCurrentIndex(QModelIndex());
    readMemos();
    bool stored = false;
    SafeAction::run(m_context.prompter(), [&] {
        // stored stays false both when save refuses and when it throws.
        stored = PrescriptionWorkflow(m_context, m_state).save(m_prescription);
    });
    if (!stored)
        return;
    emit saved();
    // Set before close so closeEvent does not ask; closeEvent still runs discardLines, after save
    // has already cleared the drafts.
    m_leaving = true;
    close();
}

void TFormReceteOlustur::print()
{
    m_ui->DBGrid1->setCurrentIndex(QModelIndex());
    readMemos();
    SafeAction::run(m_context.prompter(), [this] {
        const ReportDocument document =
            PrescriptionWorkflow(m_context, m_state)
                .draftDocument(m_prescription, m_ui->MORRECETE->isChecked(),
                               m_ui->ICDOLMASIN->isChecked());
        ReportPreviewDialog::preview(document, m_context.choosers(), m_context.prompter(), this);
    });
}

void TFormReceteOlustur::closeEvent(QCloseEvent *event)
{
    if (!m_leaving && !PrescriptionWorkflow(m_context, m_state).confirmClose()) {
        event->ignore();
        return;
    }
    // Set before discarding, so a later close event does not ask again.
    m_leaving = true;
    SafeAction::run(m_context.prompter(),
                    [this] { PrescriptionWorkflow(m_context, m_state).discardLines(); });
    event->accept();
}

void TFormReceteOlustur::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // The viewport width changes with the window, so the shares are recomputed.
    shareColumns();
}

void TFormReceteOlustur::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // The grid's width is only final once shown, so the shares are recomputed here too.
    shareColumns();
}

void TFormReceteOlustur::shareColumns()
{
    // The drug and the dose take 45.19 % and 19.42 % of the grid's width, the usage the rest.
    QHeaderView *header = m_ui->DBGrid1->horizontalHeader();
    const int width = m_ui->DBGrid1->viewport()->width();
    const int drug = int(width * 0.4519);
    const int dose = int(width * 0.1942);
    header->resizeSection(DraftLinesModel::IlacAdi, drug);
    header->resizeSection(DraftLinesModel::Adet, dose);
    // The usage column takes what is left, so the three widths always add up to the viewport width
    // despite truncation. Width 1000 gives 451, 194 and 355.
    header->resizeSection(DraftLinesModel::KullanimSekli, width - drug - dose);
}
