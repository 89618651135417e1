#pragma once

#include "db/IcdCatalogRepository.h"

#include <QWidget>

#include <memory>

class ClinicContext;
class IcdCatalogModel;
struct ExaminationState;
namespace Ui {
class TFormICDTESHIS;
}

// The ICD-10 search screen ("TEŞHİS ARAMA"): finds catalogue codes, marks favourites and
// attaches diagnoses to the examination in progress.
class TFormICDTESHIS : public QWidget
{
    Q_OBJECT

public:
    TFormICDTESHIS(ClinicContext &context, const ExaminationState &state,
                   QWidget *parent = nullptr);
    ~TFormICDTESHIS() override;

signals:
    // A diagnosis was attached; the examination screen shows the drafts again.
    void diagnosisAttached();

private:
    void list(IcdCatalogRepository::Listing listing, const QString &text = QString());
    void relist();
    void clicked(const QModelIndex &index);
    void attachRow(int row);
    void openAddDialog();

    std::unique_ptr<Ui::TFormICDTESHIS> m_ui;
    ClinicContext &m_context;
    const ExaminationState &m_state;
    IcdCatalogModel *m_model;
    IcdCatalogRepository::Listing m_listing = IcdCatalogRepository::Listing::All;
    QString m_text;
};
