/*
 * Base screen for searching one catalogue. Every search edit, radio button and favourite click
 * ends in list, which stores the listing and text and gives the CatalogModel a new statement from
 * CatalogRepository. Because the listing and text are kept, relist can run the same query again
 * after a change and put the grid back where it was. Subclasses supply pick for a double-clicked
 * row and openAddDialog for the add button; database failures are shown through the prompter.
 */
#include "CatalogSearchScreen.h"

#include "ui_CatalogSearchScreen.h"

#include "core/Prompter.h"
#include "db/ClinicContext.h"
#include "screens/clinical/CatalogModel.h"
#include "ui/ClinicGrid.h"
#include "ui/ScreenLauncher.h"

#include <QScrollBar>

CatalogSearchScreen::CatalogSearchScreen(ClinicContext &context,
                                         const CatalogRepository::Catalog &catalog,
                                         const Texts &texts, QWidget *parent)
    : QWidget(parent, Qt::Dialog | Qt::WindowStaysOnTopHint)
    , m_ui(std::make_unique<Ui::CatalogSearchScreen>())
    , m_context(context)
    , m_catalog(catalog)
    , m_model(new CatalogModel(texts.columns, this))
{
    m_ui->setupUi(this);
    setWindowTitle(texts.windowTitle);
    m_ui->label_1->setText(texts.nameLabel);
    m_ui->label_2->setText(texts.detailLabel);
    m_ui->RadioButton1->setText(texts.favourites);
    m_ui->RadioButton2->setText(texts.all);
    m_ui->ipucu->setText(texts.hint);
    m_ui->sBitBtn1->setText(texts.addButton);

    m_ui->DBGrid1->setModel(m_model);
    // Read failures the model reports by itself come through this signal and are shown the same
    // way as those caught in list.
    connect(m_model, &PagedQueryModel::readFailed, this,
            [this](const QString &message) { m_context.prompter().warn(message); });
    // Starts on the whole catalogue, matching the initial value of m_listing.
    list(CatalogRepository::Listing::All);
    ClinicGrid::setUp(m_ui->DBGrid1);
    // The names are read whole (drugs that differ only in their strength are told apart): the
    // second column gives up its width first, and a name still too long keeps its end.
    ClinicGrid::fitWidth(m_ui->DBGrid1, {{CatalogModel::Detail}, CatalogModel::Name});
    m_ui->DBGrid1->setTextElideMode(Qt::ElideMiddle);

    using Listing = CatalogRepository::Listing;
    // Each edit lists again at once and replaces the previous listing. Name and detail searches do
    // not combine: the box edited last decides.
    connect(m_ui->sEdit1, &QLineEdit::textEdited, this,
            [this](const QString &text) { list(Listing::ByName, text); });
    connect(m_ui->sEdit2, &QLineEdit::textEdited, this,
            [this](const QString &text) { list(Listing::ByDetail, text); });
    connect(m_ui->RadioButton1, &QRadioButton::clicked, this,
            [this] { list(Listing::Favourites); });
    connect(m_ui->RadioButton2, &QRadioButton::clicked, this, [this] { list(Listing::All); });
    connect(m_ui->DBGrid1, &QTableView::clicked, this, &CatalogSearchScreen::clicked);
    connect(m_ui->DBGrid1, &QTableView::doubleClicked, this, [this](const QModelIndex &index) {
        pick(m_model->value(index.row(), CatalogModel::Name).toString(),
             m_model->value(index.row(), CatalogModel::Detail).toString());
    });
    connect(m_ui->sBitBtn1, &QPushButton::clicked, this, [this] { openAddDialog(); });
    connect(m_ui->sBitBtn2, &QPushButton::clicked, this, &QWidget::close);
    resize(760, 520);
    ScreenLauncher::scaleToScreen(this, CatalogScreens);
}

CatalogSearchScreen::~CatalogSearchScreen() = default;

void CatalogSearchScreen::list(CatalogRepository::Listing listing, const QString &text)
{
    m_listing = listing;
    m_text = text;
    try {
        m_model->setStatement(m_context.db(),
                              CatalogRepository(m_context.db(), m_catalog).query(listing, text));
    } catch (const DatabaseError &error) {
        m_context.prompter().warn(error.message());
    }
    // Hidden again after each new statement, so the row number that clicked relies on stays out of
    // view.
    m_ui->DBGrid1->setColumnHidden(CatalogModel::No, true);
}

void CatalogSearchScreen::relist()
{
    const QModelIndex current = m_ui->DBGrid1->currentIndex();
    const int scroll = m_ui->DBGrid1->verticalScrollBar()->value();
    list(m_listing, m_text);
    // The model is paged, so the old current row may lie beyond what a fresh listing holds.
    // Example: with current row 150 and 100 rows read, fetchMore runs until the row count passes
    // 150 or nothing is left. Only then are the scroll position and current cell restored.
    while (current.isValid() && current.row() >= m_model->rowCount() && m_model->canFetchMore())
        m_model->fetchMore();
    m_ui->DBGrid1->verticalScrollBar()->setValue(scroll);
    if (current.isValid())
        m_ui->DBGrid1->setCurrentIndex(m_model->index(current.row(), current.column()));
}

void CatalogSearchScreen::clicked(const QModelIndex &index)
{
    // Only a click in the favourite cell toggles anything; clicks in other cells just select.
    if (index.column() != CatalogModel::Favori)
        return;
    try {
        CatalogRepository(m_context.db(), m_catalog)
            .toggleFavourite(m_model->value(index.row(), CatalogModel::No).toLongLong());
    } catch (const DatabaseError &error) {
        m_context.prompter().warn(error.message());
        return;
    }
    // Relisting reads the changed flag back from the database while keeping the place.
    relist();
}
