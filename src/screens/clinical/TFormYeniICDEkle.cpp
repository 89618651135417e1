#include "TFormYeniICDEkle.h"

#include "ui_TFormYeniICDEkle.h"

#include "core/Prompter.h"
#include "db/ClinicContext.h"
#include "screens/clinical/DiagnosisSearchWorkflow.h"

TFormYeniICDEkle::TFormYeniICDEkle(ClinicContext &context, const ExaminationState &state,
                                   QWidget *parent)
    : QWidget(parent, Qt::Tool | Qt::WindowStaysOnTopHint)
    , m_ui(std::make_unique<Ui::TFormYeniICDEkle>())
    , m_context(context)
    , m_state(state)
{
    m_ui->setupUi(this);
    connect(m_ui->sBitBtn1, &QPushButton::clicked, this, &TFormYeniICDEkle::save);
    connect(m_ui->sBitBtn2, &QPushButton::clicked, this, &QWidget::close);
    connect(m_ui->sEdit1, &QLineEdit::returnPressed, m_ui->sEdit2, qOverload<>(&QWidget::setFocus));
    connect(m_ui->sEdit2, &QLineEdit::returnPressed, this, &TFormYeniICDEkle::save);
}

TFormYeniICDEkle::~TFormYeniICDEkle() = default;

void TFormYeniICDEkle::save()
{
    try {
        if (!DiagnosisSearchWorkflow(m_context, m_state)
                 .addCode(m_ui->sEdit1->text(), m_ui->sEdit2->text()))
            return;
    } catch (const DatabaseError &error) {
        m_context.prompter().warn(
            QStringLiteral("ICD-10 kodu kaydedilemedi: %1").arg(error.message()));
        return;
    }
    m_ui->sEdit1->clear();
    m_ui->sEdit2->clear();
    m_ui->sEdit1->setFocus();
    emit codeAdded();
}
