#pragma once

#include "screens/clinical/CatalogEntryDialog.h"

class ClinicContext;

// Adds a drug of the doctor's own to the catalogue ("YENİ İLAÇ EKLEME"); it closes once the
// drug is added.
class TFormYeniilacEkleme : public CatalogEntryDialog
{
    Q_OBJECT

public:
    explicit TFormYeniilacEkleme(ClinicContext &context, QWidget *parent = nullptr);

protected:
    bool store(const QString &name, const QString &ingredient) override;
    void afterAdding() override { close(); }

private:
    ClinicContext &m_context;
};
