/*
 * Declares the patient registry window. The workflow member holds which patient is loaded and the
 * file number. The list model and the Enter navigator are created with the window as their parent,
 * so raw pointers are enough for them. m_closeConfirmed keeps the close question from being asked
 * twice.
 */
#pragma once

#include "screens/patients/PatientRegistryWorkflow.h"

#include <QWidget>

#include <memory>

class ClinicContext;
class EnterNavigator;
class PatientListModel;
struct PollResult;
namespace Ui {
class TFormHASTAKAYIT;
}

// Patient registry: registers, finds, corrects and deletes patients and starts an
// admission ("HASTA GELİŞ").
class TFormHASTAKAYIT : public QWidget
{
    Q_OBJECT

public:
    explicit TFormHASTAKAYIT(ClinicContext &context, QWidget *parent = nullptr);
    ~TFormHASTAKAYIT() override;

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void fillLists();
    void setUpFields();
    void setUpList();

    void showPatient(const Patient &patient);
    PatientEntry readEntry() const;
    void clearForm();

    void lookupTc();
    void save();
    void startNew();
    void admit();
    void loadFromList();
    void openLedger();
    void deleteFromList();
    void showListMenu(const QPoint &position);
    qint64 selectedListPatient() const;
    void showUnreadChat(const PollResult &polled);

    std::unique_ptr<Ui::TFormHASTAKAYIT> m_ui;
    ClinicContext &m_context;
    PatientRegistryWorkflow m_workflow;
    PatientListModel *m_list;
    EnterNavigator *m_navigator;
    // Set only in closeEvent, once the user confirms closing, and never cleared.
    bool m_closeConfirmed = false;
};
