#pragma once

#include <QWidget>

#include <functional>

class BasicSettingsTab;
class ClinicContext;
class QTabWidget;

// The settings screen, "GENEL AYARLAR": login code, theme and database folder; services with
// prices and colours; the SMS gateway; prescription vocabularies; the clinic's identity and
// logos. Everything is read from the database when the screen opens, and every screen opened
// later reads the changes afresh.
class TFormAyarlar : public QWidget
{
    Q_OBJECT

public:
    explicit TFormAyarlar(ClinicContext &ctx, QWidget *parent = nullptr);

    // How the program ends after the database folder was changed (QCoreApplication::exit by
    // default).
    void setEndProgram(std::function<void()> endProgram);

private:
    QTabWidget *m_tabs;
    BasicSettingsTab *m_basic;
};
