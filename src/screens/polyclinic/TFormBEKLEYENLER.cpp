/*
 * Lists the waiting admissions as targets for moving one examination. A double click passes the
 * row's admission number to ExaminationTransferWorkflow. A refused move rereads the list, and a
 * completed move emits transferred and closes the window. A declined move, or a failed one, leaves
 * the window as it is.
 */
#include "TFormBEKLEYENLER.h"

#include "ui_TFormBEKLEYENLER.h"

#include "db/AdmissionRepository.h"
#include "db/ClinicContext.h"
#include "db/PagedQueryModel.h"
#include "db/SafeAction.h"
#include "screens/polyclinic/ExaminationTransferWorkflow.h"
#include "ui/ClinicGrid.h"

namespace {

using enum AdmissionRepository::ListColumn;

// Code reported with every failed list read and every failed move in this window.
const QString errorCode = QStringLiteral("P0062");

} // namespace

TFormBEKLEYENLER::TFormBEKLEYENLER(ClinicContext &context, const QString &protocolNo,
                                   qint64 patientNo, QWidget *parent)
    : QWidget(parent, Qt::Window)
    , m_ui(std::make_unique<Ui::TFormBEKLEYENLER>())
    , m_context(context)
    , m_protocolNo(protocolNo)
    , m_targets(new PagedQueryModel(this))
{
    m_ui->setupUi(this);
    m_ui->ProtokolNo->setText(protocolNo);
    m_ui->HastaNo->setText(QString::number(patientNo));
    // The first title is empty; the column it heads is hidden in showTargets.
    m_targets->setTitles({QString(), QStringLiteral("DURUM"), QStringLiteral("SIRA"),
                          QStringLiteral("HASTA ADI SOYADI"), QStringLiteral("YAŞI"),
                          QStringLiteral("T.C KİMLİK NO"), QStringLiteral("TARİH")});
    m_ui->DBGrid6->setModel(m_targets);
    ClinicGrid::setUp(m_ui->DBGrid6);
    // The T.C. numbers and dates stay whole; the names and ages give way.
    ClinicGrid::fitWidth(m_ui->DBGrid6, {{AdiSoyadi, HastaYasi}, Tarih});
    connect(m_targets, &PagedQueryModel::readFailed, this, [this](const QString &message) {
        SafeAction::report(m_context.prompter(), errorCode, message);
    });
    connect(m_ui->DBGrid6, &QTableView::doubleClicked, this,
            [this](const QModelIndex &index) { transferRow(index.row()); });
    connect(m_ui->kapatButton, &QPushButton::clicked, this, &QWidget::close);
    showTargets();
    resize(760, 480);
}

TFormBEKLEYENLER::~TFormBEKLEYENLER() = default;

void TFormBEKLEYENLER::showTargets()
{
    m_targets->setStatement(m_context.db(), AdmissionRepository(m_context.db()).waitingQuery());
    // The key and status columns stay in the model, and transferRow reads No from it, but they are
    // hidden again after each read of the statement.
    for (int column : {No, Kontrol, Islem, Kabul})
        m_ui->DBGrid6->setColumnHidden(column, true);
}

void TFormBEKLEYENLER::transferRow(int row)
{
    const qint64 admissionNo = m_targets->value(row, No).toLongLong();
    using Outcome = ExaminationTransferWorkflow::Outcome;
    // Starts as Declined, so a move that throws inside SafeAction leaves the window open and emits
    // nothing.
    Outcome outcome = Outcome::Declined;
    SafeAction::run(m_context.prompter(), errorCode, [&] {
        outcome = ExaminationTransferWorkflow(m_context).transfer(m_protocolNo, admissionNo);
        // The list shows what changed elsewhere meanwhile.
        if (outcome == Outcome::Refused)
            showTargets();
    });
    // Only a completed move closes the window; the examination's screen then clears itself through
    // transferred.
    if (outcome == Outcome::Moved) {
        emit transferred();
        close();
    }
}
