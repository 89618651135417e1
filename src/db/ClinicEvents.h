#pragma once

#include <QObject>

// Changes one screen makes that windows already open show at once.
class ClinicEvents : public QObject
{
    Q_OBJECT

signals:
    // A logo picture of the settings row was replaced; the login window and the main menu
    // show theirs again.
    void logosChanged();
};
