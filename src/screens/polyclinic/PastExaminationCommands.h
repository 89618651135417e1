#pragma once

#include <QObject>

class ClinicContext;
class PatientSidePanel;
class QWidget;
struct ExaminationState;

// The commands on the called patient's past examinations ("GEÇMİŞ MUAYENELER"), from the
// buttons below the list and from its row menu: moving one to another waiting patient and
// changing the service it is billed as.
class PastExaminationCommands : public QObject
{
    Q_OBJECT

public:
    PastExaminationCommands(ClinicContext &context, const ExaminationState &state,
                            PatientSidePanel *panel, QWidget *screen);

signals:
    // An examination went to another patient; the screen starts afresh.
    void transferred();
    // An examination is billed as another service; the lists show it.
    void serviceChanged();

private:
    void openTransfer();
    void openServiceUpdate();

    ClinicContext &m_context;
    const ExaminationState &m_state;
    PatientSidePanel *m_panel;
    QWidget *m_screen;
};
