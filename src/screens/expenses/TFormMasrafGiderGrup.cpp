/*
 * A dialog over ExpenseGroupWorkflow that adds, searches, renames in place and deletes expense
 * groups. reload rebuilds the grid's QStandardItemModel from the workflow's listing for the search
 * text. Edits to the name column come back through itemChanged and go to rename. m_loading blocks
 * that path while reload refills the model, so rebuilding the rows is never taken for a rename.
 * KAPAT rejects the dialog.
 */
#include "TFormMasrafGiderGrup.h"

#include "db/ClinicContext.h"
#include "db/SafeAction.h"
#include "ui/ClinicGrid.h"
#include "ui/FormControls.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>

namespace {

// These positions index both the model's columns and the values of each listed row.
enum Column
{
    No,
    GrupAdi
};

} // namespace

TFormMasrafGiderGrup::TFormMasrafGiderGrup(ClinicContext &ctx)
    : m_ctx(ctx)
    , m_workflow(ctx)
    , m_model(new QStandardItemModel(this))
{
    setObjectName(QStringLiteral("TFormMasrafGiderGrup"));
    setWindowTitle(QStringLiteral("MASRAF GRUP EKLE LİSTELE"));
    m_name = new QLineEdit;
    m_name->setObjectName(QStringLiteral("grupAdi"));
    m_search = new QLineEdit;
    m_search->setObjectName(QStringLiteral("aramaAdi"));
    auto *addButton = FormControls::button(QStringLiteral("EKLE"), QStringLiteral("ekleButton"));
    auto *refresh = FormControls::button(QStringLiteral("Yenile"), QStringLiteral("yenileButton"));
    auto *removal = FormControls::button(QStringLiteral("SİL"), QStringLiteral("silButton"));
    auto *close =
        FormControls::button(QStringLiteral("    KAPAT    "), QStringLiteral("kapatButton"));
    connect(m_name, &QLineEdit::returnPressed, this, &TFormMasrafGiderGrup::add);
    connect(addButton, &QPushButton::clicked, this, &TFormMasrafGiderGrup::add);
    connect(m_search, &QLineEdit::textEdited, this, &TFormMasrafGiderGrup::reload);
    // Yenile empties both boxes before reloading, so the full group list comes back.
    connect(refresh, &QPushButton::clicked, this, [this] {
        m_search->clear();
        m_name->clear();
        reload();
        m_search->setFocus();
    });
    connect(removal, &QPushButton::clicked, this, &TFormMasrafGiderGrup::removeCurrent);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);

    m_model->setHorizontalHeaderLabels({QStringLiteral("NO"), QStringLiteral("GRUP ADI")});
    m_grid = new QTableView;
    m_grid->setObjectName(QStringLiteral("DBGrid2"));
    m_grid->setModel(m_model);
    ClinicGrid::setUp(m_grid);
    // The group's name is changed where it stands: a double click, F2 or typing over it.
    m_grid->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                            QAbstractItemView::AnyKeyPressed);
    // rename ignores changes made while m_loading is set, and any change outside the name column.
    connect(m_model, &QStandardItemModel::itemChanged, this, &TFormMasrafGiderGrup::rename);
    m_grid->horizontalHeader()->setSectionResizeMode(No, QHeaderView::ResizeToContents);
    m_grid->horizontalHeader()->setSectionResizeMode(GrupAdi, QHeaderView::Stretch);

    auto *layout = new QGridLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("GRUP ADI")), 0, 0);
    layout->addWidget(m_name, 0, 1);
    layout->addWidget(addButton, 0, 2);
    layout->addWidget(new QLabel(QStringLiteral("Adı")), 1, 0);
    layout->addWidget(m_search, 1, 1);
    layout->addWidget(refresh, 1, 2);
    layout->addWidget(m_grid, 2, 0, 1, 3);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(removal);
    buttons->addWidget(close);
    layout->addLayout(buttons, 3, 0, 1, 3);
    reload();
    resize(520, 520);
}

void TFormMasrafGiderGrup::add()
{
    // On a refusal the typed name stays in the box so it can be corrected.
    if (m_workflow.add(m_name->text())) {
        m_name->clear();
        reload();
    }
    m_name->setFocus();
}

void TFormMasrafGiderGrup::removeCurrent()
{
    const QModelIndex current = m_grid->currentIndex();
    // The group number comes from the NO cell of the current row, whichever cell of that row is
    // selected.
    if (current.isValid() &&
        m_workflow.remove(m_model->item(current.row(), No)->data(Qt::DisplayRole).toLongLong()))
        reload();
    m_search->setFocus();
}

void TFormMasrafGiderGrup::rename(QStandardItem *item)
{
    if (m_loading || item->column() != GrupAdi)
        return;
    // The number is read from the row's NO cell, which reload makes read-only.
    const qint64 no = m_model->item(item->row(), No)->data(Qt::DisplayRole).toLongLong();
    // The result is not used here, because the list is reread in either case.
    m_workflow.rename(no, item->text());
    // Shows the stored name, the new one or the old one after a refusal, once the list has
    // finished with the edit that changed the item.
    QMetaObject::invokeMethod(this, &TFormMasrafGiderGrup::reload, Qt::QueuedConnection);
}

void TFormMasrafGiderGrup::reload()
{
    Database::Rows rows;
    // A read that does not finish leaves the rows already shown in place.
    if (!SafeAction::run(m_ctx.prompter(),
                         [&] { rows = m_ctx.db().readRows(m_workflow.listing(m_search->text())); }))
        return;
    // Raised while rows are removed and appended, so no model change during the rebuild is treated
    // as a rename.
    m_loading = true;
    m_model->removeRows(0, m_model->rowCount());
    for (const QVariantList &values : rows.values) {
        auto *no = new QStandardItem;
        // The number is stored as display data rather than text, so toLongLong in removeCurrent
        // and rename reads it back as a number.
        no->setData(values.value(No), Qt::DisplayRole);
        // Only the name cell can be edited.
        no->setEditable(false);
        m_model->appendRow({no, new QStandardItem(values.value(GrupAdi).toString())});
    }
    m_loading = false;
}
