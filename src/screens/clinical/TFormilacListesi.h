#pragma once

#include "screens/clinical/CatalogSearchScreen.h"

// The drug catalogue ("İLAÇ LİSTESİ"): a double click adds the drug to the prescription being
// composed, and the catalogue stays open for the next one.
class TFormilacListesi : public CatalogSearchScreen
{
    Q_OBJECT

public:
    explicit TFormilacListesi(ClinicContext &context, QWidget *parent = nullptr);

signals:
    void drugPicked(const QString &name);

protected:
    void pick(const QString &name, const QString &detail) override;
    void openAddDialog() override;
};
