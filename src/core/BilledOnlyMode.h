#pragma once

#include <QObject>

class UserSettings;

// The billed-only display mode: while on, screens list only billed visits. It is one switch
// for the whole program, kept in the OzelOzellik setting ("acik" on, "kapali" off).
class BilledOnlyMode : public QObject
{
    Q_OBJECT

public:
    explicit BilledOnlyMode(UserSettings &settings, QObject *parent = nullptr);

    bool isOn() const { return m_on; }
    // Turning it on writes "acik"; turning it off writes "kapali".
    void switchOn();
    void switchOff();

signals:
    void changed(bool on);

private:
    UserSettings &m_settings;
    bool m_on;
};
