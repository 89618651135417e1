/*
 * One vocabulary group of the definitions tab. The kind chooses the captions and object names. The
 * grid runs over VocabularyModel, whose rename callback calls this panel's workflow. Kaydet or
 * Enter in the text box adds a phrase, and Delete or the right-click action removes the selected
 * one. After an add or a removal the grid is reloaded from the database.
 */
#include "VocabularyPanel.h"

#include "screens/settings/VocabularyModel.h"
#include "ui/ClinicGrid.h"

#include <QAction>

namespace {

struct Captions
{
    const char *group;
    const char *button; // objectName of the Kaydet button
    QString title;
    QString phrase;
    QString remove;
};

Captions captionsOf(VocabularyWorkflow::Kind kind)
{
    // Every kind other than Quantity gets the usage captions.
    if (kind == VocabularyWorkflow::Kind::Quantity)
        return {"adetGrubu", "sBitBtn5", QStringLiteral("REÇETE ADET TANIMLARI"),
                QStringLiteral("ADET TANIMI"), QStringLiteral("ADET TANIMI SİL")};
    return {"kullanimGrubu", "sBitBtn6", QStringLiteral("REÇETE KULLANIM ŞEKLİ TANIMLARI"),
            QStringLiteral("KULLANIM ŞEKLİ TANIMI"), QStringLiteral("KULLANIM ŞEKLİ TANIMI SİL")};
}

} // namespace

VocabularyPanel::VocabularyPanel(ClinicContext &ctx, VocabularyWorkflow::Kind kind, QWidget *parent)
    : FormWidget(parent)
    , m_workflow(ctx, kind)
    , m_model(new VocabularyModel(
          captionsOf(kind).phrase,
          [this](qint64 kimlik, const QString &text) { return m_workflow.rename(kimlik, text); },
          this))
{
    const Captions captions = captionsOf(kind);
    setObjectName(QLatin1String(captions.group));
    ui().grup->setTitle(captions.title);
    // The Kaydet button is renamed per kind, so the two panels' buttons get different object
    // names.
    ui().kaydet->setObjectName(QLatin1String(captions.button));

    QTableView *grid = ui().liste;
    grid->setModel(m_model);
    ClinicGrid::setUp(grid);
    // The phrases are edited in place.
    grid->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed);

    auto *remove = new QAction(captions.remove, grid);
    remove->setShortcut(QKeySequence::Delete);
    connect(remove, &QAction::triggered, this, &VocabularyPanel::removeSelected);
    ClinicGrid::addRowActions(grid, {remove});

    connect(ui().kaydet, &QPushButton::clicked, this, &VocabularyPanel::add);
    connect(ui().tanim, &QLineEdit::returnPressed, this, &VocabularyPanel::add);
    refresh();
}

void VocabularyPanel::refresh()
{
    m_model->setEntries(m_workflow.entries());
}

void VocabularyPanel::add()
{
    // The grid is reloaded only after a successful add. The box is cleared either way, so a
    // refused phrase must be typed again.
    if (m_workflow.add(ui().tanim->text()))
        refresh();
    ui().tanim->clear();
}

void VocabularyPanel::removeSelected()
{
    const QModelIndex current = ui().liste->currentIndex();
    if (!current.isValid())
        return;
    m_workflow.remove(m_model->entry(current.row()).kimlik);
    // The grid is reloaded even when the removal failed.
    refresh();
}
