#pragma once

#include "screens/patients/AdmissionWorkflow.h"

#include <QWidget>

#include <memory>

class ClinicContext;
namespace Ui {
class TFormHASTAKABUL;
}

// Reception admission dialog: admits the patient the registry has loaded.
class TFormHASTAKABUL : public QWidget
{
    Q_OBJECT

public:
    // request carries the patient; its choices are read from the dialog.
    TFormHASTAKABUL(ClinicContext &context, const AdmissionRequest &patient,
                    QWidget *parent = nullptr);
    ~TFormHASTAKABUL() override;

signals:
    void admitted();

private:
    void save();

    std::unique_ptr<Ui::TFormHASTAKABUL> m_ui;
    ClinicContext &m_context;
    AdmissionRequest m_patient;
};
