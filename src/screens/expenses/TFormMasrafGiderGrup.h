#pragma once

#include "screens/expenses/ExpenseGroupWorkflow.h"

#include <QDialog>

class ClinicContext;
class QLineEdit;
class QStandardItem;
class QStandardItemModel;
class QTableView;

// "MASRAF GRUP EKLE LİSTELE": the expense groups added, searched, renamed in the list and
// deleted. Esc closes it.
class TFormMasrafGiderGrup : public QDialog
{
    Q_OBJECT

public:
    explicit TFormMasrafGiderGrup(ClinicContext &ctx);

private:
    void add();
    void removeCurrent();
    void rename(QStandardItem *item);
    // Lists the groups whose name holds the search text.
    void reload();

    ClinicContext &m_ctx;
    ExpenseGroupWorkflow m_workflow;
    QLineEdit *m_name = nullptr;
    QLineEdit *m_search = nullptr;
    QTableView *m_grid = nullptr;
    QStandardItemModel *m_model = nullptr;
    bool m_loading = false;
};
