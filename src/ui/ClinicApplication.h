#pragma once

#include <QApplication>

class Prompter;

// The application object, with a last-resort catch around the delivery of every event: an
// error that escapes a handler is logged and shown, and the program stays alive.
class ClinicApplication : public QApplication
{
    Q_OBJECT

public:
    ClinicApplication(int &argc, char **argv);

    // Where escaped errors are shown; without one they are only logged.
    void setPrompter(Prompter *prompter) { m_prompter = prompter; }

    bool notify(QObject *receiver, QEvent *event) override;

private:
    void report(const QString &reason);

    Prompter *m_prompter = nullptr;
    bool m_reporting = false;
};
