#include "TFormICDTESHIS.h"

#include "ui_TFormICDTESHIS.h"

#include "core/Prompter.h"
#include "db/ClinicContext.h"
#include "screens/clinical/DiagnosisSearchWorkflow.h"
#include "screens/clinical/IcdCatalogModel.h"
#include "screens/clinical/TFormYeniICDEkle.h"
#include "ui/ClinicGrid.h"
#include "ui/ScreenLauncher.h"

#include <QHeaderView>
#include <QScrollBar>

TFormICDTESHIS::TFormICDTESHIS(ClinicContext &context, const ExaminationState &state,
                               QWidget *parent)
    : QWidget(parent, Qt::Dialog | Qt::WindowStaysOnTopHint)
    , m_ui(std::make_unique<Ui::TFormICDTESHIS>())
    , m_context(context)
    , m_state(state)
    , m_model(new IcdCatalogModel(this))
{
    m_ui->setupUi(this);
    m_ui->DBGrid1->setModel(m_model);
    connect(m_model, &PagedQueryModel::readFailed, this,
            [this](const QString &message) { m_context.prompter().warn(message); });
    list(IcdCatalogRepository::Listing::All);
    ClinicGrid::setUp(m_ui->DBGrid1);
    m_ui->DBGrid1->horizontalHeader()->setSectionResizeMode(IcdCatalogModel::Tanim,
                                                            QHeaderView::Stretch);
    m_ui->DBGrid1->horizontalHeader()->setStretchLastSection(false);

    using Listing = IcdCatalogRepository::Listing;
    connect(m_ui->sEdit1, &QLineEdit::textEdited, this,
            [this](const QString &text) { list(Listing::ByName, text); });
    connect(m_ui->sEdit2, &QLineEdit::textEdited, this,
            [this](const QString &text) { list(Listing::ByCode, text); });
    connect(m_ui->RadioButton1, &QRadioButton::clicked, this,
            [this] { list(Listing::Favourites); });
    connect(m_ui->RadioButton2, &QRadioButton::clicked, this, [this] { list(Listing::All); });
    connect(m_ui->DBGrid1, &QTableView::clicked, this, &TFormICDTESHIS::clicked);
    connect(m_ui->DBGrid1, &QTableView::doubleClicked, this,
            [this](const QModelIndex &index) { attachRow(index.row()); });
    connect(m_ui->sBitBtn1, &QPushButton::clicked, this, &TFormICDTESHIS::openAddDialog);
    connect(m_ui->sBitBtn2, &QPushButton::clicked, this, &QWidget::close);
    resize(760, 560);
}

TFormICDTESHIS::~TFormICDTESHIS() = default;

void TFormICDTESHIS::list(IcdCatalogRepository::Listing listing, const QString &text)
{
    m_listing = listing;
    m_text = text;
    try {
        m_model->show(m_context.db(), IcdCatalogRepository(m_context.db()).query(listing, text));
    } catch (const DatabaseError &error) {
        m_context.prompter().warn(error.message());
    }
    m_ui->DBGrid1->setColumnHidden(IcdCatalogModel::No, true);
}

void TFormICDTESHIS::relist()
{
    const QModelIndex current = m_ui->DBGrid1->currentIndex();
    const int scroll = m_ui->DBGrid1->verticalScrollBar()->value();
    list(m_listing, m_text);
    while (current.isValid() && current.row() >= m_model->rowCount() && m_model->canFetchMore())
        m_model->fetchMore();
    m_ui->DBGrid1->verticalScrollBar()->setValue(scroll);
    if (current.isValid())
        m_ui->DBGrid1->setCurrentIndex(m_model->index(current.row(), current.column()));
}

void TFormICDTESHIS::clicked(const QModelIndex &index)
{
    if (index.column() != IcdCatalogModel::Favori)
        return;
    try {
        IcdCatalogRepository(m_context.db())
            .toggleFavourite(
                m_model->data(m_model->index(index.row(), IcdCatalogModel::No)).toLongLong());
    } catch (const DatabaseError &error) {
        m_context.prompter().warn(error.message());
        return;
    }
    relist();
}

void TFormICDTESHIS::attachRow(int row)
{
    const QString code = m_model->data(m_model->index(row, IcdCatalogModel::Kod)).toString();
    const QString description =
        m_model->data(m_model->index(row, IcdCatalogModel::Tanim)).toString();
    try {
        if (DiagnosisSearchWorkflow(m_context, m_state).attach(code, description))
            emit diagnosisAttached();
    } catch (const DatabaseError &error) {
        m_context.prompter().warn(QStringLiteral("Teşhis eklenemedi: %1").arg(error.message()));
    }
}

void TFormICDTESHIS::openAddDialog()
{
    auto *dialog = new TFormYeniICDEkle(m_context, m_state);
    connect(dialog, &TFormYeniICDEkle::codeAdded, this, &TFormICDTESHIS::relist);
    ScreenLauncher::open(dialog, this, ScreenLauncher::Show::Centered);
}
