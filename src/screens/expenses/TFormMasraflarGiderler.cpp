/*
 * Builds the expenses screen: an entry form, two clickable day and month figures, a filter row and
 * the expense grid. ExpenseWorkflow does the checks, the storage and the filter bookkeeping. Each
 * action hands the typed values to the workflow, and when a Field comes back as refused,
 * focusField moves the cursor to that box. After each change, reload rereads the grid, the two
 * figures and the total from the workflow's current filter. fillGroups refills both group combo
 * boxes whenever the groups may have changed.
 */
#include "TFormMasraflarGiderler.h"

#include "core/Clock.h"
#include "db/ClinicContext.h"
#include "db/SafeAction.h"
#include "screens/expenses/TFormMasrafGiderGrup.h"
#include "ui/ClinicGrid.h"
#include "ui/ComboValue.h"
#include "ui/FormControls.h"
#include "ui/FormattedListModel.h"
#include "ui/InputRules.h"
#include "ui/MoneyEdit.h"
#include "ui/ReportPreviewDialog.h"
#include "ui/ScreenLauncher.h"
#include "ui/TypedDateTimeEdit.h"

#include <QAction>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

using Column = ExpenseRepository::Column;

TFormMasraflarGiderler::TFormMasraflarGiderler(ClinicContext &ctx)
    : m_ctx(ctx)
    , m_workflow(ctx)
    , m_model(new FormattedListModel(this))
{
    setObjectName(QStringLiteral("TFormMasraflarGiderler"));
    setWindowTitle(ExpenseWorkflow::Title);
    // Reports are shown through this stored callable. RAPORLA calls it only when a document was
    // built.
    m_viewer = [this](const ReportDocument &document) {
        ReportPreviewDialog::preview(document, m_ctx.choosers(), m_ctx.prompter(), this);
    };

    auto *top = new QHBoxLayout;
    // The stretch factors 3 and 2 give the entry box three fifths of the top row's width.
    top->addWidget(buildEntry(), 3);
    top->addWidget(buildFigures(), 2);

    m_model->setTitles({QStringLiteral("TARİH"), QStringLiteral("GİDERİN NE OLDUĞU"),
                        QStringLiteral("NOT"), QStringLiteral("GRUP ADI"),
                        QStringLiteral("TUTAR")});
    // Only the date and amount columns get a display format.
    m_model->setFormat(Column::Tarih, FormattedListModel::Format::Date);
    m_model->setFormat(Column::Miktar, FormattedListModel::Format::Money);
    m_grid = new QTableView;
    m_grid->setObjectName(QStringLiteral("DBGrid1"));
    m_grid->setModel(m_model);
    ClinicGrid::setUp(m_grid);
    ClinicGrid::fitWidth(m_grid,
                         {{Column::GiderAciklamasi, Column::GiderAdi}, Column::GiderAciklamasi});
    auto *removal = new QAction(QStringLiteral("Sil"), m_grid);
    removal->setObjectName(QStringLiteral("silAction"));
    removal->setShortcut(QKeySequence::Delete);
    // The Delete shortcut and the action both lead to removeCurrent.
    connect(removal, &QAction::triggered, this, &TFormMasraflarGiderler::removeCurrent);
    ClinicGrid::addRowActions(m_grid, {removal});
    // Read failures signalled by the model are handed to SafeAction::report with the model's
    // message.
    connect(m_model, &PagedQueryModel::readFailed, this,
            [this](const QString &message) { SafeAction::report(m_ctx.prompter(), {}, message); });

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(buildFilterRow());
    layout->addWidget(m_grid, 1);

    // Runs after the three build methods, because fillGroups and reload use the widgets they
    // create.
    fillGroups();
    reload();
    // The Kimlik column is hidden from view but stays in the model, where removeCurrent reads each
    // row's id from it.
    m_grid->setColumnHidden(Column::Kimlik, true);
    resize(1100, 720);
    ScreenLauncher::scaleToScreen(this, {1100, 1100, 1100});
}

QWidget *TFormMasraflarGiderler::buildEntry()
{
    auto *box = new QGroupBox(QStringLiteral("Masraf && Gider Ekle"));
    box->setObjectName(QStringLiteral("entryBox"));
    m_name = new QLineEdit;
    m_name->setObjectName(QStringLiteral("giderAdi"));
    m_note = new QPlainTextEdit;
    m_note->setObjectName(QStringLiteral("giderNotu"));
    // Tab moves to the next box instead of putting a tab character into the note.
    m_note->setTabChangesFocus(true);
    m_note->setMaximumHeight(70);
    InputRules::limitText(m_note);
    m_amount = new MoneyEdit;
    m_amount->setObjectName(QStringLiteral("tutar"));
    m_group = new QComboBox;
    m_group->setObjectName(QStringLiteral("grup"));
    auto *save = FormControls::button(QStringLiteral("Masraf && Gideri Kaydet"),
                                      QStringLiteral("kaydetButton"));
    auto *groups =
        FormControls::button(QStringLiteral("Grup Ekle"), QStringLiteral("grupEkleButton"));
    connect(save, &QPushButton::clicked, this, &TFormMasraflarGiderler::save);
    connect(groups, &QPushButton::clicked, this, &TFormMasraflarGiderler::openGroups);

    auto *form = new QFormLayout(box);
    form->addRow(QStringLiteral("Gider Adı Ne Olduğu *"), m_name);
    form->addRow(QStringLiteral("NOT*"), m_note);
    form->addRow(QStringLiteral("Tutar*"), m_amount);
    form->addRow(QStringLiteral("Grup*"), m_group);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(groups);
    buttons->addWidget(save);
    form->addRow(buttons);
    return box;
}

QWidget *TFormMasraflarGiderler::buildFigures()
{
    auto *box = new QGroupBox(QStringLiteral("Gider Analizi"));
    QFont figureFont = font();
    // The figures use 1.6 times the form's font size, in bold, on flat buttons, so they read as
    // numbers yet can still be clicked.
    figureFont.setPointSizeF(figureFont.pointSizeF() * 1.6);
    figureFont.setBold(true);
    using Period = ExpenseRepository::Filter (ExpenseWorkflow::*)() const;
    const auto figure = [&](const char *name, Period period) {
        auto *value = FormControls::button(QString(), QString::fromLatin1(name));
        value->setFont(figureFont);
        value->setFlat(true);
        value->setCursor(Qt::PointingHandCursor);
        value->setMinimumHeight(48);
        connect(value, &QPushButton::clicked, this,
                [this, period] { showFilter((m_workflow.*period)()); });
        return value;
    };
    m_daily = figure("gunlukGider", &ExpenseWorkflow::dailyFilter);
    m_monthly = figure("aylikGider", &ExpenseWorkflow::monthlyFilter);
    auto *hint =
        new QLabel(QStringLiteral("*Giderleri Filtrelemek  için \r\nGider Kutucuklarda ki Sayılara "
                                  "Tıklayın."));
    hint->setWordWrap(true);
    auto *form = new QFormLayout(box);
    form->addRow(QStringLiteral("Günlük Gider"), m_daily);
    form->addRow(QStringLiteral("Aylık Gider"), m_monthly);
    form->addRow(hint);
    return box;
}

QWidget *TFormMasraflarGiderler::buildFilterRow()
{
    auto *row = new QWidget;
    const QDate today = m_ctx.clock().today();
    // The defaults match the monthly figure: 30 days back, through today.
    m_start = FormControls::datePicker(QStringLiteral("baslangic"), today.addDays(-30),
                                       QStringLiteral("Başlangıç Tarihi"));
    m_end =
        FormControls::datePicker(QStringLiteral("bitis"), today, QStringLiteral("Bitiş Tarihi"));
    m_filterGroup = new QComboBox;
    m_filterGroup->setObjectName(QStringLiteral("filtreGrup"));
    m_filterGroup->setMinimumWidth(160);
    // activated fires only on the user's choice, not on setCurrentIndex calls, so resetting the
    // combo in fillGroups, Yenile, save or delete never refilters.
    connect(m_filterGroup, &QComboBox::activated, this, [this] {
        // The blank first entry means no group: the filter is cleared and every expense is listed.
        const QString group = ComboValue::get(m_filterGroup);
        if (group.isEmpty())
            m_workflow.clearFilter();
        else
            m_workflow.filterGroup(group);
        reload();
    });
    auto *filterButton =
        FormControls::button(QStringLiteral("Filtrele"), QStringLiteral("filtreleButton"));
    auto *refresh = FormControls::button(QStringLiteral("Yenile"), QStringLiteral("yenileButton"));
    auto *report = FormControls::button(QStringLiteral("RAPORLA"), QStringLiteral("raporlaButton"));
    auto *close = FormControls::button(QStringLiteral("KAPAT"), QStringLiteral("kapatButton"));
    connect(filterButton, &QPushButton::clicked, this, &TFormMasraflarGiderler::filter);
    connect(refresh, &QPushButton::clicked, this, [this] {
        m_workflow.clearFilter();
        // Index 0 is the blank entry that fillGroups puts first.
        m_filterGroup->setCurrentIndex(0);
        reload();
    });
    connect(report, &QPushButton::clicked, this, [this] {
        // No document means the build did not finish, and nothing is shown.
        if (const auto document = m_workflow.report())
            m_viewer(*document);
    });
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    m_total = new QLabel;
    m_total->setObjectName(QStringLiteral("toplamGider"));
    QFont totalFont = m_total->font();
    totalFont.setBold(true);
    m_total->setFont(totalFont);

    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new QLabel(QStringLiteral("Başlangıç")));
    layout->addWidget(m_start);
    layout->addWidget(new QLabel(QStringLiteral("Bitiş")));
    layout->addWidget(m_end);
    layout->addWidget(new QLabel(QStringLiteral("Grup")));
    layout->addWidget(m_filterGroup);
    layout->addWidget(filterButton);
    layout->addWidget(refresh);
    layout->addStretch();
    layout->addWidget(m_total);
    layout->addStretch();
    layout->addWidget(report);
    layout->addWidget(close);
    return row;
}

void TFormMasraflarGiderler::save()
{
    // The values follow Input's field order: amount, name, note, group. A blank group entry gives
    // an empty string, which the workflow treats as no group.
    const ExpenseWorkflow::Field refused = m_workflow.save(
        {m_amount->text(), m_name->text(), m_note->toPlainText(), ComboValue::get(m_group)});
    if (refused != ExpenseWorkflow::Field::None) {
        // A Group refusal means the chosen group no longer exists, so both combos are refilled
        // before the focus moves to the group box.
        if (refused == ExpenseWorkflow::Field::Group)
            fillGroups();
        focusField(refused);
        return;
    }
    m_name->clear();
    m_note->clear();
    m_amount->clear();
    // Both combos go back to the blank entry. The workflow has cleared its filter, so the filter
    // row shows no group either.
    m_group->setCurrentIndex(0);
    m_filterGroup->setCurrentIndex(0);
    reload();
    m_name->setFocus();
}

void TFormMasraflarGiderler::filter()
{
    // When InputRules::accepted returns false, nothing is filtered or reloaded.
    if (!InputRules::accepted(m_ctx.prompter(), this))
        return;
    const ExpenseWorkflow::Field refused =
        m_workflow.filterPeriod(m_start->date(), m_end->date(), ComboValue::get(m_filterGroup));
    if (refused == ExpenseWorkflow::Field::Group)
        fillGroups();
    // focusField does nothing for Field::None. The grid is reloaded in every case, and after a
    // refusal it shows the filter that was already on.
    focusField(refused);
    reload();
}

void TFormMasraflarGiderler::showFilter(const ExpenseRepository::Filter &filter)
{
    // Used by the day and month figures. setFilter also turns the total on.
    m_workflow.setFilter(filter);
    reload();
}

void TFormMasraflarGiderler::removeCurrent()
{
    const QModelIndex current = m_grid->currentIndex();
    if (!current.isValid())
        return;
    // The id comes from the hidden Kimlik column of the current row, whichever cell is selected.
    if (m_workflow.remove(m_model->value(current.row(), Column::Kimlik).toLongLong())) {
        // The workflow cleared its filter after the deletion, so the group combo is reset to
        // match.
        m_filterGroup->setCurrentIndex(0);
        reload();
    }
}

void TFormMasraflarGiderler::openGroups()
{
    auto *groups = new TFormMasrafGiderGrup(m_ctx);
    // Both combos are refilled once the group dialog object is destroyed, picking up groups added,
    // renamed or deleted there.
    connect(groups, &QObject::destroyed, this, &TFormMasraflarGiderler::fillGroups);
    ScreenLauncher::open(groups, this, ScreenLauncher::Show::Centered);
}

void TFormMasraflarGiderler::fillGroups()
{
    QList<ExpenseGroup> groups;
    if (!SafeAction::run(m_ctx.prompter(),
                         [&] { groups = ExpenseRepository(m_ctx.db()).groups(); }))
        return;
    // Both combos get the same list, with a blank first entry that stands for no group.
    for (QComboBox *combo : {m_group, m_filterGroup}) {
        // The shown name is kept across the refill. findText gives -1 when that group was renamed
        // or deleted, and std::max turns this into 0, the blank entry.
        const QString shown = ComboValue::get(combo);
        combo->clear();
        combo->addItem(QString());
        for (const ExpenseGroup &group : groups)
            combo->addItem(group.GrupAdi);
        combo->setCurrentIndex(std::max(0, combo->findText(shown)));
    }
}

void TFormMasraflarGiderler::reload()
{
    // Everything runs in one SafeAction::run, so a step that fails leaves the figures and total
    // after it as they were.
    SafeAction::run(m_ctx.prompter(), [&] {
        m_model->setStatement(m_ctx.db(), m_workflow.listing());
        // The day and month figures are recomputed on every reload, whatever the list filter.
        m_daily->setText(m_workflow.sum(m_workflow.dailyFilter()).toDisplay());
        m_monthly->setText(m_workflow.sum(m_workflow.monthlyFilter()).toDisplay());
        const std::optional<Money> total = m_workflow.shownTotal();
        // The total label is hidden while no filter is on, as after Yenile, a save or a deletion.
        m_total->setVisible(total.has_value());
        if (total)
            m_total->setText(QStringLiteral("Toplam Gideriniz : ") + total->toDisplay());
    });
}

void TFormMasraflarGiderler::focusField(ExpenseWorkflow::Field field)
{
    switch (field) {
    case ExpenseWorkflow::Field::None:
        break;
    case ExpenseWorkflow::Field::Amount:
        m_amount->setFocus();
        // The amount text is selected, so typing replaces the rejected value.
        m_amount->selectAll();
        break;
    case ExpenseWorkflow::Field::Name:
        m_name->setFocus();
        break;
    case ExpenseWorkflow::Field::Group:
        m_group->setFocus();
        break;
    case ExpenseWorkflow::Field::Start:
        m_start->setFocus();
        break;
    case ExpenseWorkflow::Field::End:
        m_end->setFocus();
        break;
    }
}
