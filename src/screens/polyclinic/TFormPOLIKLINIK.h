#pragma once

#include "screens/polyclinic/ExaminationForm.h"
#include "screens/polyclinic/ExaminationState.h"

#include <QWidget>

#include <memory>

class AttachmentCommands;
class ClinicContext;
class DetailedUltrasoundPanel;
class FormBinder;
class PrescriptionsTab;
class QTableView;
struct PollResult;
namespace Ui {
class TFormPOLIKLINIK;
}

// The doctor's workplace ("POLIKLINIK MUAYENE"): the worklist on the right, the examination
// tabs in the centre, the called patient's header and records on the left.
class TFormPOLIKLINIK : public QWidget
{
    Q_OBJECT

public:
    explicit TFormPOLIKLINIK(ClinicContext &context, QWidget *parent = nullptr);
    ~TFormPOLIKLINIK() override;

    const ExaminationState &state() const { return m_state; }
    ExaminationForm &form() { return m_form; }

    // One tick of the screen's timer, on what the background poll found: the connection, the
    // waiting and unread badges. A failing waiting count stops the ticks until the screen is
    // shown again.
    void tick(const PollResult &polled);

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void bindFields();
    void bindSatPickers();
    void setUpShortcuts();
    void showState();
    void showPatientDetails();
    void showPatientRecords();
    // Shows the called visit on the tabs the examination form does not hold: the detailed
    // ultrasound and the attachments.
    void showVisitTabs();
    // Reads the worklist (its current view), the called patient's records and the list of
    // every examination again.
    void refreshLists();
    void callAdmission(qint64 admissionNo);
    void openExamination(qint64 examinationNo, bool fromAll);
    // Shows the patient just called in or opened: header, sections, lists and the visit's tab.
    void showCalled();
    void clearExamination();
    void shareWidth();
    void clearLooseInputs();
    void saveExamination();
    void saveEpicrisis();
    void printEpicrisis();
    void openDiagnosisSearch();
    void showDiagnosisMenu(const QPoint &position);
    void removeDiagnosis(QTableView *grid);
    void openAdmission();
    void minimiseAll();
    void switchBilledOnly(bool on);
    void showExtraFlags(bool shown);
    bool connectionCheck();

    std::unique_ptr<Ui::TFormPOLIKLINIK> m_ui;
    ClinicContext &m_context;
    ExaminationState m_state;
    ExaminationForm m_form;
    FormBinder *m_binder;
    PrescriptionsTab *m_prescriptions = nullptr;
    DetailedUltrasoundPanel *m_ultrasound = nullptr;
    QList<AttachmentCommands *> m_attachments;
    bool m_ticking = false;
    bool m_closeConfirmed = false;
    bool m_dividerMoved = false;
};
