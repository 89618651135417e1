#pragma once

#include "db/ExaminationRepository.h"
#include "ui/FormWidget.h"
#include "ui_PatientSidePanel.h"

class ClinicContext;
class PagedQueryModel;
class VisitListModel;
struct ExaminationState;

// The left-hand area of the polyclinic screen: the called patient's header, the diagnoses
// and prescriptions of the visit, the patient's past examinations and the list of every
// examination with its searches.
class PatientSidePanel : public FormWidget<Ui::PatientSidePanel>
{
    Q_OBJECT

public:
    explicit PatientSidePanel(QWidget *parent = nullptr);

    void attach(ClinicContext &context);

    // Header, diagnoses and past examinations of the called patient (or none).
    void showPatient(const ExaminationState &state);
    void refreshDiagnoses();
    void refreshPastExaminations(qint64 patientNo);
    // The number of the past examination the list's cursor is on: the row chosen, else the
    // first (newest); 0 when the list is empty.
    qint64 currentPastExamination() const;
    // The number of the examination chosen in the list of every examination; 0 when none is.
    qint64 currentAllExamination() const;
    // The list of every examination, with the search last used.
    void refreshAllExaminations();
    // Shows the called patient's past examinations ("GEÇMİŞ MUAYENELER").
    void showHistory();

signals:
    // An examination was double-clicked in the patient's history or, fromAll, in the list of
    // every examination.
    void examinationActivated(qint64 examinationNo, bool fromAll);

private:
    void searchAll(ExaminationRepository::Search search, const QString &text,
                   const QString &errorCode);

    ClinicContext *m_context = nullptr;
    PagedQueryModel *m_diagnoses;
    VisitListModel *m_past;
    VisitListModel *m_all;
    ExaminationRepository::Search m_allSearch = ExaminationRepository::Search::None;
    QString m_allSearchText;
};
