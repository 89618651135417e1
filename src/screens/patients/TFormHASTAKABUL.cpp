/*
 * Reception admission window that shows the identity of the patient it was given and lets the user
 * choose a service, a visit type and a complaint. It hands the completed AdmissionRequest to an
 * AdmissionWorkflow of kind Reception.
 */
#include "TFormHASTAKABUL.h"

#include "ui_TFormHASTAKABUL.h"

#include "core/Clock.h"
#include "db/ClinicContext.h"
#include "db/SafeAction.h"
#include "db/ServiceRepository.h"

TFormHASTAKABUL::TFormHASTAKABUL(ClinicContext &context, const AdmissionRequest &patient,
                                 QWidget *parent)
    : QWidget(parent, Qt::Window)
    , m_ui(std::make_unique<Ui::TFormHASTAKABUL>())
    , m_context(context)
    , m_patient(patient)
{
    m_ui->setupUi(this);
    m_ui->Label4->setText(patient.fullName);
    m_ui->Label5->setText(patient.tcNo);
    m_ui->Label6->setText(patient.fileNumber);
    m_ui->Label7->setText(QString::number(patient.patientNo));
    m_ui->Label8->setText(patient.telephone);
    // The date and time editors start at the clinic clock's current moment.
    const QDateTime now = context.clock().now();
    m_ui->sDateEdit1->setDate(now.date());
    m_ui->sTimeEdit1->setTime(now.time());
    m_ui->secimler->loadServices(ServiceRepository(context.db()));
    connect(m_ui->kaydetButton, &QPushButton::clicked, this, &TFormHASTAKABUL::save);
    connect(m_ui->kapatButton, &QPushButton::clicked, this, &QWidget::close);
    resize(560, 520);
}

TFormHASTAKABUL::~TFormHASTAKABUL() = default;

void TFormHASTAKABUL::save()
{
    // m_patient keeps the identity fields, and each save copies it and adds the dialog's current
    // choices.
    AdmissionRequest request = m_patient;
    request.service = m_ui->secimler->service();
    request.visitType = m_ui->secimler->visitType();
    request.complaint = m_ui->Memo1->toPlainText();
    AdmissionWorkflow workflow(m_context, AdmissionWorkflow::Kind::Reception);
    AdmissionWorkflow::Outcome outcome = AdmissionWorkflow::Outcome::Stopped;
    // If the guarded admit did not complete, nothing else happens and the window stays open.
    if (!SafeAction::run(m_context.prompter(), [&] { outcome = workflow.admit(request); }))
        return;
    m_ui->secimler->showProtocolNumber(workflow.lastProtocolNumber());
    if (outcome == AdmissionWorkflow::Outcome::Admitted)
        emit admitted();
    // Any outcome other than Stopped closes the window, but only Admitted emits admitted.
    if (outcome != AdmissionWorkflow::Outcome::Stopped)
        close();
}
