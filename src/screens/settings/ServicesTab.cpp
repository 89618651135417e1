/*
 * Wires the services tab's widgets to ServiceEditorWorkflow. The grid runs over ServiceListModel,
 * and right-click row actions delete a service or clear its colour. The editor fields are read
 * into a ServiceEntry on save. After a save or a colour removal, refresh() reloads the grid from
 * the workflow's listed(), so any filter the workflow set takes effect. showMode() copies the
 * workflow's add or update state into the button caption and the note beside it.
 */
#include "ServicesTab.h"

#include "db/ClinicContext.h"
#include "screens/settings/ServiceListModel.h"
#include "ui/ClinicColours.h"
#include "ui/ClinicGrid.h"

#include <QAction>
#include <QHeaderView>

ServicesTab::ServicesTab(ClinicContext &ctx, QWidget *parent)
    : FormWidget(parent)
    , m_workflow(ctx)
    , m_model(new ServiceListModel(this))
{
    QTableView *grid = ui().hizmetListesi;
    grid->setModel(m_model);
    ClinicGrid::setUp(grid);
    // The name column takes the spare width. Last-section stretching is switched off so the price
    // column keeps its own size.
    grid->horizontalHeader()->setSectionResizeMode(ServiceListModel::Name, QHeaderView::Stretch);
    grid->horizontalHeader()->setStretchLastSection(false);

    auto *remove = new QAction(QStringLiteral("HİZMETİ SİL"), grid);
    remove->setObjectName(QStringLiteral("H1"));
    remove->setShortcut(QKeySequence::Delete);
    connect(remove, &QAction::triggered, this, &ServicesTab::removeSelected);
    auto *removeColour = new QAction(QStringLiteral("HİZMET RENGİ KALDIR"), grid);
    removeColour->setObjectName(QStringLiteral("H2"));
    connect(removeColour, &QAction::triggered, this, &ServicesTab::removeColourOfSelected);
    ClinicGrid::addRowActions(grid, {remove, removeColour});

    // A double click, or Enter on a row, loads the service for updating.
    connect(grid, &QAbstractItemView::activated, this, &ServicesTab::loadService);
    ui().hizmetRengi->setChoosers(&ctx.choosers());
    // From the first colour the user picks, every later save on this tab writes the colour the box
    // shows.
    connect(ui().hizmetRengi, &ColourPickButton::colourChosen, this,
            [this] { m_workflow.colourChosen(); });
    // Enter in the name field moves focus to the price field, and Enter in the price field saves,
    // the same as the button.
    connect(ui().hizmetAdi, &QLineEdit::returnPressed, ui().hizmetFiyati,
            qOverload<>(&QWidget::setFocus));
    connect(ui().hizmetFiyati, &QLineEdit::returnPressed, this, &ServicesTab::save);
    connect(ui().sBitBtn3, &QPushButton::clicked, this, &ServicesTab::save);
    // Loading the grid and then showing the mode starts the tab in add mode with the add caption.
    refresh();
    showMode();
}

void ServicesTab::refresh()
{
    m_model->setServices(m_workflow.listed());
}

void ServicesTab::showMode()
{
    ui().sBitBtn3->setText(m_workflow.saveCaption());
    ui().guncellemeBilgisi->setText(
        m_workflow.isUpdating() ? QStringLiteral("Seçilen hizmet güncelleniyor") : QString());
}

void ServicesTab::loadService(const QModelIndex &index)
{
    if (!index.isValid())
        return;
    const ServiceEntry entry = m_workflow.load(m_model->service(index.row()));
    ui().hizmetAdi->setText(entry.name);
    ui().hizmetFiyati->setText(entry.price);
    // The stored colour string is parsed back into a QColor for the colour box.
    ui().hizmetRengi->setColour(ClinicColours::parseStored(entry.colour));
    showMode();
    ui().hizmetAdi->setFocus();
}

void ServicesTab::save()
{
    // An invalid colour in the box is stored as an empty string, meaning no colour.
    const QColor colour = ui().hizmetRengi->colour();
    const ServiceEntry entry{ui().hizmetAdi->text(), ui().hizmetFiyati->text(),
                             colour.isValid() ? ClinicColours::toStored(colour) : QString()};
    // The fields are cleared only on success, so a refused entry stays there to correct. The mode
    // and the grid are updated either way, because a failed update also leaves update mode and a
    // refused add narrows the grid.
    if (m_workflow.save(entry)) {
        ui().hizmetAdi->clear();
        ui().hizmetFiyati->clear();
        ui().hizmetAdi->setFocus();
    }
    showMode();
    refresh();
}

std::optional<qint64> ServicesTab::selectedService() const
{
    const QModelIndex current = ui().hizmetListesi->currentIndex();
    if (!current.isValid())
        return std::nullopt;
    return m_model->service(current.row()).HIZMET_NO;
}

void ServicesTab::removeSelected()
{
    const std::optional<qint64> service = selectedService();
    if (!service)
        return;
    // Only an actual deletion emits serviceDeleted. A refusal or a No answer leaves the tab as it
    // was, and the grid is not reloaded here.
    if (m_workflow.remove(*service) == ServiceEditorWorkflow::Removal::Removed)
        emit serviceDeleted();
}

void ServicesTab::removeColourOfSelected()
{
    const std::optional<qint64> service = selectedService();
    if (!service)
        return;
    m_workflow.removeColour(*service);
    // The grid is reloaded so the cleared colour and the full list show up.
    refresh();
}
