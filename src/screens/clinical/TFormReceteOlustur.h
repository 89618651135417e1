#pragma once

#include "db/Prescription.h"

#include <QWidget>

#include <memory>

class ClinicContext;
class DraftLinesModel;
struct ExaminationState;
namespace Ui {
class TFormReceteOlustur;
}

// The prescription screen ("REÇETE OLUŞTUR"): the drug lines picked from the catalogue with
// their dose and usage from the pick lists, the note and diagnosis memos, save or update,
// and the print before saving.
class TFormReceteOlustur : public QWidget
{
    Q_OBJECT

public:
    TFormReceteOlustur(ClinicContext &context, const ExaminationState &state,
                       const Prescription &prescription, QWidget *parent = nullptr);
    ~TFormReceteOlustur() override;

signals:
    // The prescription was stored; the examination screen lists prescriptions again.
    void saved();

protected:
    void closeEvent(QCloseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void showPrescription();
    // The patient's allergies and pregnancy, in red when there is something to heed.
    void showWarnings();
    void readMemos();
    void refreshLines();
    void openCatalogue();
    void addLine(const QString &drugName);
    void removeLine();
    void save();
    void print();
    void shareColumns();

    std::unique_ptr<Ui::TFormReceteOlustur> m_ui;
    ClinicContext &m_context;
    const ExaminationState &m_state;
    Prescription m_prescription;
    DraftLinesModel *m_lines;
    // Closing was confirmed, or the prescription was saved: no question on closing.
    bool m_leaving = false;
};
