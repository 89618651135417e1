#pragma once

#include <QWidget>

class ClinicContext;
class PatientListModel;
class QTableView;

// "HASTA SEÇ": finds a patient by name, surname, T.C. number or file number (Turkish letter
// case aside) and hands the chosen one to its opener by a double click or Enter.
class PatientPicker : public QWidget
{
    Q_OBJECT

public:
    explicit PatientPicker(ClinicContext &context, QWidget *parent = nullptr);

signals:
    void chosen(qint64 patientNo);

private:
    void choose(int row);

    ClinicContext &m_context;
    PatientListModel *m_list;
    QTableView *m_grid;
};
