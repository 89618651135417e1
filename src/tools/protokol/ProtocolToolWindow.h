#pragma once

#include "db/SqlStatement.h"

#include <QWidget>

#include <optional>

class Database;
class PagedQueryModel;
class Prompter;
class DateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;

// "PROTOKOL NUMARASI DEĞİŞTİRME": find a patient, choose one of her examinations, type its new
// protocol number and date, and move the visit's records to them.
class ProtocolToolWindow : public QWidget
{
    Q_OBJECT

public:
    ProtocolToolWindow(Database &db, Prompter &prompter, QWidget *parent = nullptr);

    // Empties the searches and the new number, unlocks both lists, lists every patient and no
    // examination.
    void clear();

private:
    void searchPatients(int search, const QString &text);
    void choosePatient(int row);
    void showExaminations(const QString &protocolPart = QString());
    void chooseExamination(int row);
    void change();
    void read(PagedQueryModel *model, const SqlStatement &statement);

    Database &m_db;
    Prompter &m_prompter;
    QList<QLineEdit *> m_patientSearches;
    QLineEdit *m_protocolSearch;
    QLineEdit *m_newNo;
    DateEdit *m_date;
    QLabel *m_oldNo;
    QTableView *m_patients;
    QTableView *m_examinations;
    PagedQueryModel *m_patientModel;
    PagedQueryModel *m_examinationModel;
    std::optional<qint64> m_patientNo; // one patient's examinations are listed; else everyone's
    qint64 m_examinationNo = 0;        // the chosen examination (m_oldNo its protocol number)
};
