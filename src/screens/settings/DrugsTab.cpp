/*
 * Edits the drug catalogue. A searchable grid lists the drugs, choosing a row loads that drug into
 * the form, and the save button stores the form through DrugCatalogueWorkflow. m_no ties the form
 * to the loaded row: zero labels the button KAYDET for a new drug, and any other value labels it
 * GÜNCELLE. Each database call runs inside SafeAction with the prompter. After a successful save
 * the list is reloaded and the form is cleared for a new entry.
 */
#include "DrugsTab.h"

#include "core/DrugSafety.h"
#include "core/Prompter.h"
#include "db/ClinicContext.h"
#include "db/SafeAction.h"
#include "screens/clinical/DrugCatalogueWorkflow.h"
#include "screens/settings/DrugListModel.h"
#include "ui/ClinicGrid.h"

DrugsTab::DrugsTab(ClinicContext &context, QWidget *parent)
    : FormWidget(parent)
    , m_context(context)
    , m_model(new DrugListModel(this))
{
    setObjectName(QStringLiteral("ilaclarSekmesi"));
    // The empty code is item 0, which load falls back to for a class the list does not hold.
    ui().ilacSinifi->addItem(QStringLiteral("Sınıfı yok"), QString());
    for (const DrugSafety::DrugClass &drugClass : DrugSafety::classes())
        ui().ilacSinifi->addItem(drugClass.name, drugClass.code);
    for (DrugSafety::Pregnancy pregnancy :
         {DrugSafety::Pregnancy::None, DrugSafety::Pregnancy::Avoid,
          DrugSafety::Pregnancy::Contraindicated})
        ui().gebelikUyarisi->addItem(DrugSafety::pregnancyName(pregnancy), int(pregnancy));

    QTableView *grid = ui().ilacListesi;
    grid->setModel(m_model);
    ClinicGrid::setUp(grid);
    ClinicGrid::fitWidth(grid,
                         {{DrugListModel::Ingredient, DrugListModel::Class}, DrugListModel::Name});
    grid->setTextElideMode(Qt::ElideMiddle);
    connect(m_model, &PagedQueryModel::readFailed, this,
            [this](const QString &message) { m_context.prompter().warn(message); });
    // The search runs again on every edit the user makes.
    connect(ui().ara, &QLineEdit::textEdited, this, &DrugsTab::list);
    connect(grid, &QTableView::clicked, this, &DrugsTab::choose);
    connect(grid, &QTableView::activated, this, &DrugsTab::choose);
    connect(ui().yeniButton, &QPushButton::clicked, this, &DrugsTab::startNew);
    connect(ui().kaydetButton, &QPushButton::clicked, this, &DrugsTab::save);
    list();
    startNew();
}

void DrugsTab::list()
{
    SafeAction::run(m_context.prompter(), [this] {
        m_model->setStatement(m_context.db(),
                              DrugRepository::listQuery(ui().ara->text().trimmed()));
        // The column is hidden again after each new statement; the row number is needed only to
        // find the drug.
        ui().ilacListesi->setColumnHidden(DrugListModel::No, true);
    });
}

void DrugsTab::choose(const QModelIndex &index)
{
    if (!index.isValid())
        return;
    // The hidden No column gives the drug's key, and the drug itself is read fresh from the
    // repository.
    const qint64 no = m_model->value(index.row(), DrugListModel::No).toLongLong();
    SafeAction::run(m_context.prompter(), [&] {
        // If no drug is found for that number, the form stays as it was.
        if (const std::optional<CatalogDrug> drug = DrugRepository(m_context.db()).find(no))
            load(*drug);
    });
}

void DrugsTab::startNew()
{
    load(CatalogDrug());
    ui().ilacListesi->clearSelection();
    ui().ilacAdi->setFocus();
}

void DrugsTab::load(const CatalogDrug &drug)
{
    m_no = drug.no;
    ui().ilacAdi->setText(drug.ilacAdi);
    ui().etkenMadde->setText(drug.etkenMadde);
    // A class the list does not hold shows as none.
    ui().ilacSinifi->setCurrentIndex(std::max(0, ui().ilacSinifi->findData(drug.ilacSinifi)));
    ui().gebelikUyarisi->setCurrentIndex(ui().gebelikUyarisi->findData(int(drug.gebelikUyarisi)));
    // A drug with no 0 counts as stored, so the button offers an update.
    ui().kaydetButton->setText(drug.no ? QStringLiteral("GÜNCELLE") : QStringLiteral("KAYDET"));
}

CatalogDrug DrugsTab::read() const
{
    CatalogDrug drug;
    drug.no = m_no;
    drug.ilacAdi = ui().ilacAdi->text();
    drug.etkenMadde = ui().etkenMadde->text();
    drug.ilacSinifi = ui().ilacSinifi->currentData().toString();
    drug.gebelikUyarisi = DrugSafety::pregnancyOf(ui().gebelikUyarisi->currentData().toInt());
    return drug;
}

void DrugsTab::save()
{
    bool stored = false;
    // stored stays false when store fails or throws, so the form keeps its text for another try.
    SafeAction::run(m_context.prompter(),
                    [&] { stored = DrugCatalogueWorkflow::store(m_context, read()); });
    if (!stored)
        return;
    list();
    startNew();
}
