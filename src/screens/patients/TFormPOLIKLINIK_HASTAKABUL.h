#pragma once

#include <QWidget>

#include <memory>

class ClinicContext;
class PatientListModel;
namespace Ui {
class TFormPOLIKLINIK_HASTAKABUL;
}

// Polyclinic admission dialog: the doctor picks the patient from the list and a double click
// admits them.
class TFormPOLIKLINIK_HASTAKABUL : public QWidget
{
    Q_OBJECT

public:
    explicit TFormPOLIKLINIK_HASTAKABUL(ClinicContext &context, QWidget *parent = nullptr);
    ~TFormPOLIKLINIK_HASTAKABUL() override;

signals:
    // A patient was admitted; the worklist should show the waiting patients.
    void admitted();

private:
    void admitRow(int row);

    std::unique_ptr<Ui::TFormPOLIKLINIK_HASTAKABUL> m_ui;
    ClinicContext &m_context;
    PatientListModel *m_list;
};
