#pragma once

#include <QWidget>

#include <memory>

class ClinicContext;
struct ExaminationState;
namespace Ui {
class TFormYeniICDEkle;
}

// Adds codes of the doctor's own to the ICD-10 catalogue ("YENİ ICD-10 TEŞHİS EKLEME").
class TFormYeniICDEkle : public QWidget
{
    Q_OBJECT

public:
    TFormYeniICDEkle(ClinicContext &context, const ExaminationState &state,
                     QWidget *parent = nullptr);
    ~TFormYeniICDEkle() override;

signals:
    void codeAdded();

private:
    void save();

    std::unique_ptr<Ui::TFormYeniICDEkle> m_ui;
    ClinicContext &m_context;
    const ExaminationState &m_state;
};
