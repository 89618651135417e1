#pragma once

#include "db/DrugRepository.h"
#include "ui/FormWidget.h"
#include "ui_DrugsTab.h"

class ClinicContext;
class DrugListModel;

// The settings' drug editor ("İLAÇLAR"): the catalogue searched by name; the chosen drug's
// name, active ingredient, class and pregnancy warning changed ("GÜNCELLE"), or a new drug
// added ("YENİ İLAÇ", then "KAYDET"). The class and the pregnancy warning are what the
// prescription warns of.
class DrugsTab : public FormWidget<Ui::DrugsTab>
{
    Q_OBJECT

public:
    explicit DrugsTab(ClinicContext &context, QWidget *parent = nullptr);

private:
    void list();
    void choose(const QModelIndex &index);
    void startNew();
    void load(const CatalogDrug &drug);
    CatalogDrug read() const;
    void save();

    ClinicContext &m_context;
    DrugListModel *m_model;
    // The drug being changed; none while a new one is typed.
    qint64 m_no = 0;
};
