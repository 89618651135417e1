#pragma once

#include <QObject>

class ClinicContext;
class PatientSidePanel;
class QWidget;
struct ExaminationState;

// The commands on past examinations, from the buttons below the called patient's list ("GEÇMİŞ
// MUAYENELER") and from the row menus of that list and of every examination's ("TÜM
// MUAYENELER"): moving one to another waiting patient, changing the service it is billed as,
// deleting it, and printing the called patient's pregnancy follow-up.
class PastExaminationCommands : public QObject
{
    Q_OBJECT

public:
    PastExaminationCommands(ClinicContext &context, const ExaminationState &state,
                            PatientSidePanel *panel, QWidget *screen);

signals:
    // An examination went to another patient; the screen starts afresh.
    void transferred();
    // An examination is billed as another service, or was deleted; the lists show it.
    void serviceChanged();
    void removed();

private:
    void openTransfer();
    void openServiceUpdate();
    void remove(qint64 examinationNo, bool fromHistory);
    void printPregnancyReport();

    ClinicContext &m_context;
    const ExaminationState &m_state;
    PatientSidePanel *m_panel;
    QWidget *m_screen;
};
