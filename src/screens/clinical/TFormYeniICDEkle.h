#pragma once

#include "screens/clinical/CatalogEntryDialog.h"

class ClinicContext;
struct ExaminationState;

// Adds codes of the doctor's own to the ICD-10 catalogue ("YENİ ICD-10 TEŞHİS EKLEME"); it
// stays open for the next code.
class TFormYeniICDEkle : public CatalogEntryDialog
{
    Q_OBJECT

public:
    TFormYeniICDEkle(ClinicContext &context, const ExaminationState &state,
                     QWidget *parent = nullptr);

protected:
    bool store(const QString &code, const QString &description) override;
    void afterAdding() override { empty(); }

private:
    ClinicContext &m_context;
    const ExaminationState &m_state;
};
