/*
 * Polyclinic admission window built around a paged patient list, latest registrations first,
 * searchable by name, surname, T.C. and file number. Double-clicking a row admits that patient to
 * the service and visit type chosen in secimler. Each admission builds its request from the row's
 * columns and runs an AdmissionWorkflow of kind Polyclinic. List read errors are shown through the
 * prompter.
 */
#include "TFormPOLIKLINIK_HASTAKABUL.h"

#include "ui_TFormPOLIKLINIK_HASTAKABUL.h"

#include "db/ClinicContext.h"
#include "db/SafeAction.h"
#include "db/ServiceRepository.h"
#include "screens/patients/AdmissionWorkflow.h"
#include "screens/patients/PatientListModel.h"

#include <QGuiApplication>
#include <QScreen>

#include <algorithm>

TFormPOLIKLINIK_HASTAKABUL::TFormPOLIKLINIK_HASTAKABUL(ClinicContext &context, QWidget *parent)
    : QWidget(parent, Qt::Window)
    , m_ui(std::make_unique<Ui::TFormPOLIKLINIK_HASTAKABUL>())
    , m_context(context)
    , m_list(new PatientListModel(context.db(), PatientRepository::ListOrder::LatestRegisteredFirst,
                                  this))
{
    m_ui->setupUi(this);
    m_ui->secimler->loadServices(ServiceRepository(context.db()));
    m_list->showAll();
    m_list->showIn(m_ui->DBGrid1);

    using Column = PatientRepository::SearchColumn;
    const std::pair<QLineEdit *, Column> boxes[] = {{m_ui->sEdit32, Column::Adi},
                                                    {m_ui->sEdit1, Column::Soyadi},
                                                    {m_ui->sEdit33, Column::TCNo},
                                                    {m_ui->sEdit2, Column::DosyaNo}};
    // Each edit searches the list by that box's column; the copied column works around lambdas not
    // capturing structured bindings.
    for (const auto &[box, column] : boxes)
        connect(box, &QLineEdit::textEdited, this, [this, column = column](const QString &text) {
            SafeAction::run(m_context.prompter(), [&] { m_list->search(column, text); });
        });
    connect(m_list, &PagedQueryModel::readFailed, this, [this](const QString &message) {
        SafeAction::report(m_context.prompter(), {}, message);
    });
    connect(m_ui->DBGrid1, &QTableView::doubleClicked, this,
            [this](const QModelIndex &index) { admitRow(index.row()); });
    // Wide enough for the thirteen columns of the patient list where the screen allows.
    const QSize room = QGuiApplication::primaryScreen()->availableSize();
    // The window is 1240 by 680 unless the screen is smaller. For example, with 1024 by 700
    // available it becomes 964 by 660.
    resize(std::min(1240, room.width() - 60), std::min(680, room.height() - 40));
}

TFormPOLIKLINIK_HASTAKABUL::~TFormPOLIKLINIK_HASTAKABUL() = default;

// Reads the identity straight from the list row, with the full name built as Adi, a space and
// Soyadi. The service and visit type are whatever secimler holds at the moment of the
// double-click.
void TFormPOLIKLINIK_HASTAKABUL::admitRow(int row)
{
    AdmissionRequest request;
    request.patientNo = m_list->valueAt(row, PatientListModel::No).toLongLong();
    request.fullName = m_list->valueAt(row, PatientListModel::Adi).toString() + u' ' +
                       m_list->valueAt(row, PatientListModel::Soyadi).toString();
    request.tcNo = m_list->valueAt(row, PatientListModel::TCNo).toString();
    request.fileNumber = m_list->valueAt(row, PatientListModel::DosyaNo).toString();
    request.service = m_ui->secimler->service();
    request.visitType = m_ui->secimler->visitType();
    AdmissionWorkflow workflow(m_context, AdmissionWorkflow::Kind::Polyclinic);
    AdmissionWorkflow::Outcome outcome = AdmissionWorkflow::Outcome::Stopped;
    // If the guarded admit did not complete, the window stays open and no protocol number is
    // shown.
    if (!SafeAction::run(m_context.prompter(), [&] { outcome = workflow.admit(request); }))
        return;
    m_ui->secimler->showProtocolNumber(workflow.lastProtocolNumber());
    // Unlike the reception dialog, only Admitted closes this window, and any other outcome leaves
    // it open.
    if (outcome == AdmissionWorkflow::Outcome::Admitted) {
        emit admitted();
        close();
    }
}
