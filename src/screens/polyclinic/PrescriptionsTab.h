#pragma once

#include <QObject>

#include <functional>

class ClinicContext;
class PagedQueryModel;
class QAbstractButton;
class QTableView;
class QWidget;
struct ExaminationState;
struct Prescription;

// The "RECETE" tab of the examination screen: the prescriptions of the called visit, "+" for
// a new one, a double click to change one, and the row menu to delete or reprint one.
class PrescriptionsTab : public QObject
{
    Q_OBJECT

public:
    PrescriptionsTab(ClinicContext &context, const ExaminationState &state, QTableView *grid,
                     QAbstractButton *newButton, QWidget *screen,
                     std::function<bool()> connectionCheck);

    // Lists the called visit's prescriptions again (none without a called patient).
    void refresh();

private:
    void startNew();
    void openCurrent();
    void removeCurrent();
    void reprint(bool withDiagnoses);
    QString currentCode() const;
    void openScreen(const Prescription &prescription);

    ClinicContext &m_context;
    const ExaminationState &m_state;
    QTableView *m_grid;
    QWidget *m_screen;
    std::function<bool()> m_connectionCheck;
    PagedQueryModel *m_model;
};
