#pragma once

#include "screens/clinical/CatalogSearchScreen.h"

struct ExaminationState;

// The ICD-10 search screen ("TEŞHİS ARAMA"): a double click attaches the diagnosis to the
// examination in progress.
class TFormICDTESHIS : public CatalogSearchScreen
{
    Q_OBJECT

public:
    TFormICDTESHIS(ClinicContext &context, const ExaminationState &state,
                   QWidget *parent = nullptr);

signals:
    // A diagnosis was attached; the examination screen shows the drafts again.
    void diagnosisAttached();

protected:
    void pick(const QString &name, const QString &detail) override;
    void openAddDialog() override;

private:
    const ExaminationState &m_state;
};
