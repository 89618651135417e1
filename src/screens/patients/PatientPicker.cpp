/*
 * Patient picker window. Each of four search boxes filters the shared PatientListModel on one
 * column as the user types, and the grid lists the results newest first. Down moves from any
 * search box into the grid. A double click or Enter on a row emits chosen with that row's patient
 * number and closes the window. Searches run inside SafeAction, so database errors go to the
 * context's prompter.
 */
#include "PatientPicker.h"

#include "core/Prompter.h"
#include "db/ClinicContext.h"
#include "db/SafeAction.h"
#include "screens/patients/PatientListModel.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QTableView>
#include <QVBoxLayout>

PatientPicker::PatientPicker(ClinicContext &context, QWidget *parent)
    : QWidget(parent, Qt::Dialog | Qt::WindowStaysOnTopHint)
    , m_context(context)
    , m_list(new PatientListModel(context.db(), PatientRepository::ListOrder::NewestFirst, this))
    , m_grid(new QTableView(this))
{
    setObjectName(QStringLiteral("HastaSec"));
    setWindowTitle(QStringLiteral("HASTA SEÇ"));
    auto *searches = new QHBoxLayout;
    using Column = PatientRepository::SearchColumn;
    // One entry per search box: its object name, its caption and the column it filters.
    const std::tuple<const char *, QString, Column> boxes[] = {
        {"aramaAdi", QStringLiteral("Adı :"), Column::Adi},
        {"aramaSoyadi", QStringLiteral("Soyadı :"), Column::Soyadi},
        {"aramaTc", QStringLiteral("T.C Kimlik No :"), Column::TCNo},
        {"aramaDosyaNo", QStringLiteral("Dosya No :"), Column::DosyaNo}};
    QList<QLineEdit *> edits;
    for (const auto &[name, caption, column] : boxes) {
        auto *edit = new QLineEdit(this);
        edit->setObjectName(QLatin1String(name));
        auto *label = new QLabel(caption, this);
        label->setBuddy(edit);
        searches->addWidget(label);
        searches->addWidget(edit, 1);
        // The column is copied into a named capture because C++17 cannot capture a structured
        // binding directly. Each keystroke searches only this box's column with this box's text;
        // the other boxes' text is not combined.
        connect(edit, &QLineEdit::textEdited, this, [this, column = column](const QString &text) {
            SafeAction::run(m_context.prompter(), [&] { m_list->search(column, text); });
        });
        // Down goes from a search to the list.
        auto *down =
            new QShortcut(QKeySequence(Qt::Key_Down), edit, nullptr, nullptr, Qt::WidgetShortcut);
        // If no row is current, the first row's name cell becomes current, so Enter has a row to
        // choose.
        connect(down, &QShortcut::activated, m_grid, [this] {
            m_grid->setFocus();
            if (!m_grid->currentIndex().isValid())
                m_grid->setCurrentIndex(m_list->index(0, PatientListModel::Adi));
        });
        edits << edit;
    }
    m_grid->setObjectName(QStringLiteral("hastaListesi"));
    // The full list is loaded before showIn attaches the model to the grid.
    SafeAction::run(m_context.prompter(), [this] { m_list->showAll(); });
    m_list->showIn(m_grid);
    connect(m_grid, &QTableView::doubleClicked, this,
            [this](const QModelIndex &index) { choose(index.row()); });
    auto *enter =
        new QShortcut(QKeySequence(Qt::Key_Return), m_grid, nullptr, nullptr, Qt::WidgetShortcut);
    // Enter with no current row passes -1, which choose ignores.
    connect(enter, &QShortcut::activated, this, [this] { choose(m_grid->currentIndex().row()); });

    auto *hint = new QLabel(
        QStringLiteral("Hastayı seçmek için satırına çift tıklayınız ya da Enter'a basınız."),
        this);
    auto *close = new QPushButton(QStringLiteral("KAPAT"), this);
    close->setObjectName(QStringLiteral("kapatButton"));
    connect(close, &QPushButton::clicked, this, &QWidget::close);
    auto *bottom = new QHBoxLayout;
    bottom->addWidget(hint, 1);
    bottom->addWidget(close);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(searches);
    layout->addWidget(m_grid, 1);
    layout->addLayout(bottom);
    resize(980, 560);
    // Typing starts in the name search box.
    edits.first()->setFocus();
}

void PatientPicker::choose(int row)
{
    // Guards against out-of-range rows, such as -1 from an empty grid or no current row.
    if (row < 0 || row >= m_list->rowCount())
        return;
    // The patient number is read from the NO column of the chosen row.
    emit chosen(m_list->valueAt(row, PatientListModel::No).toLongLong());
    close();
}
