#pragma once

#include <QObject>

class ClinicContext;
class WorklistPanel;

// The worklist's right-click commands on an admission: cancelling it, marking that the patient
// did not come, putting it back to waiting, and deleting one whose visit has no examination.
// Each asks first and reads the list again afterwards, in its view and colours.
class WorklistCommands : public QObject
{
    Q_OBJECT

public:
    WorklistCommands(ClinicContext &context, WorklistPanel *panel);

private:
    struct StatusChange
    {
        const char *question;
        const char *errorCode;
        QString sonuc;
        const char *kabul;
    };

    void changeStatus(const StatusChange &change);
    void remove();

    ClinicContext &m_context;
    WorklistPanel *m_panel;
};
