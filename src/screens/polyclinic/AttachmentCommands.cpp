/*
 * Drives one attachment tab. It binds an AttachmentPanel's widgets to an AttachmentListModel and
 * sends each user action through a short-lived AttachmentWorkflow built from the shared context,
 * examination state and kind. Two pieces of state persist between calls: m_scope, the patient and
 * protocol being listed, and m_chosen, a file picked but not yet saved. list() is the one path
 * that reloads the grid, and a successful save, a successful delete and the "all" button each end
 * in it. showCalled has to run after the examination state changes, because m_scope only takes the
 * patient and protocol from there. Picture previews are read on throwaway threads, and a counter
 * matches each result to the latest request.
 */
#include "AttachmentCommands.h"

#include "core/ErrorText.h"
#include "core/Prompter.h"
#include "db/AttachmentStore.h"
#include "db/ClinicContext.h"
#include "db/SafeAction.h"
#include "screens/polyclinic/AttachmentListModel.h"
#include "screens/polyclinic/AttachmentPanel.h"
#include "screens/polyclinic/ExaminationState.h"
#include "ui/ClinicGrid.h"
#include "ui/InputRules.h"
#include "ui/TypedDateTimeEdit.h"

#include <QAction>
#include <QDir>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QThread>

#include <memory>

// The panel is the QObject parent, so these commands live exactly as long as the panel; the model
// is parented to this object.
AttachmentCommands::AttachmentCommands(ClinicContext &context, const ExaminationState &state,
                                       const AttachmentKind &kind, AttachmentPanel *panel)
    : QObject(panel)
    , m_context(context)
    , m_state(state)
    , m_kind(kind)
    , m_panel(panel)
    , m_model(new AttachmentListModel(this))
{
    QTableView *grid = panel->grid();
    // The panel's titles follow an empty one, so the model's first column carries no title.
    m_model->setTitles(QStringList{QString()} + panel->columnTitles());
    grid->setModel(m_model);
    ClinicGrid::setUp(grid);
    // The action is triggered against the grid's current row; removeCurrent does nothing when
    // there is none.
    auto *removal = new QAction(kind.deleteAction, grid);
    removal->setObjectName(QStringLiteral("ekSil"));
    ClinicGrid::addRowActions(grid, {removal});
    connect(removal, &QAction::triggered, this, &AttachmentCommands::removeCurrent);
    connect(grid, &QTableView::doubleClicked, this,
            [this](const QModelIndex &index) { openRow(index.row()); });
    // This is connected after setModel because setModel replaces the grid's selection model, so a
    // connection made earlier would listen to the discarded one. A model reset also refreshes the
    // preview, since the old current row is gone.
    connect(grid->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            &AttachmentCommands::showPreview);
    connect(m_model, &QAbstractItemModel::modelReset, this, &AttachmentCommands::showPreview);

    connect(panel, &AttachmentPanel::chooseRequested, this, &AttachmentCommands::choose);
    connect(panel->saveButton(), &QPushButton::clicked, this, &AttachmentCommands::save);
    // textEdited fires only on user typing, so clearing the box from code does not start a query.
    connect(panel->filterEdit(), &QLineEdit::textEdited, this,
            [this](const QString &text) { list(m_kind.nameFilterCode, text); });
    // The date filter runs only when InputRules accepts the picker's date, and the name text is
    // not applied alongside it.
    connect(panel->filterButton(), &QPushButton::clicked, this, [this] {
        if (InputRules::accepted(m_context.prompter(), {m_panel->datePicker()}))
            list(m_kind.dateFilterCode, QString(), m_panel->datePicker()->date());
    });
    // Dropping the protocol widens the list to every file of the scope's patient; the next
    // showCalled restores the protocol.
    connect(panel->allButton(), &QPushButton::clicked, this, [this] {
        m_scope.protocolNo.reset();
        list(m_kind.allCode);
    });
}

void AttachmentCommands::showCalled()
{
    // A file chosen but not saved is forgotten, along with the texts showing it.
    m_chosen.reset();
    m_panel->pathLabel()->clear();
    m_panel->chooseEdit()->clear();
    // The patient number enters the scope only while HastaSecildi holds, so a number left in the
    // state after a failed call lists nothing.
    m_scope = {m_state.HastaSecildi ? m_state.patientNo : 0, m_state.protocolNo};
    list(m_kind.allCode);
}

void AttachmentCommands::list(const char *errorCode, const QString &namePart,
                              const std::optional<QDate> &day)
{
    // The query is set inside SafeAction under the caller's error code, so each filter reports
    // with its own code. The steps below run whether or not the query succeeded.
    SafeAction::run(m_context.prompter(), QString::fromLatin1(errorCode), [&] {
        m_model->setStatement(
            m_context.db(),
            AttachmentRepository(m_context.db(), m_kind.table).listQuery(m_scope, namePart, day));
    });
    QTableView *grid = m_panel->grid();
    // No stays in the model for removeCurrent to read; it is only hidden from view.
    grid->setColumnHidden(AttachmentRepository::No, true);
    // The newest file is selected, so a picture shows at once.
    if (m_model->rowCount() > 0)
        grid->setCurrentIndex(m_model->index(0, AttachmentRepository::DosyaAdi));
}

void AttachmentCommands::choose()
{
    // A new workflow is built for each action because it holds only references to the shared
    // context, state and kind.
    AttachmentWorkflow attachments(m_context, m_state, m_kind);
    const QString name = m_panel->nameEdit()->text();
    // A cancelled or refused choice returns none, which also replaces any earlier choice.
    m_chosen = attachments.choose(name);
    // Where the copy is meant to go; it is made when the row is saved.
    m_panel->pathLabel()->setText(
        m_chosen ? QDir(attachments.folder()).filePath(AttachmentFiles::copyName(name, *m_chosen))
                 : QString());
    m_panel->chooseEdit()->setText(m_chosen.value_or(QString()));
}

void AttachmentCommands::save()
{
    // When a check or the save fails, the typed name, note and chosen file stay in place, so the
    // user can correct them and try again.
    if (!AttachmentWorkflow(m_context, m_state, m_kind)
             .save(m_panel->nameEdit()->text(), m_panel->noteMemo()->toPlainText(), m_chosen))
        return;
    m_chosen.reset();
    m_panel->nameEdit()->clear();
    m_panel->noteMemo()->clear();
    m_panel->pathLabel()->clear();
    m_panel->chooseEdit()->clear();
    list(m_kind.allCode);
}

QString AttachmentCommands::storedPathOf(int row) const
{
    return m_model->value(row, AttachmentRepository::DosyaKonumu).toString();
}

void AttachmentCommands::removeCurrent()
{
    // The row comes from the grid's current index, not from the selection, matching the row the
    // action was raised on.
    const QModelIndex current = m_panel->grid()->currentIndex();
    if (!current.isValid())
        return;
    const qint64 no = m_model->value(current.row(), AttachmentRepository::No).toLongLong();
    // The list is reloaded only when the record was actually deleted; declining the question
    // changes nothing.
    if (AttachmentWorkflow(m_context, m_state, m_kind).remove(no, storedPathOf(current.row())))
        list(m_kind.allCode);
}

void AttachmentCommands::openRow(int row)
{
    // The bounds check drops double clicks that carry an invalid index, whose row is -1.
    if (row >= 0 && row < m_model->rowCount())
        AttachmentWorkflow(m_context, m_state, m_kind).open(storedPathOf(row));
}

// The picture is read on a thread of its own, scaled as it is read: a large photograph on a
// network folder never holds the screen. Only the answer to the latest request is shown.
void AttachmentCommands::showPreview()
{
    const QSize size = m_panel->previewSize();
    // The document panel has no preview label, so its size is empty and no picture is ever read
    // for it.
    if (size.isEmpty())
        return;
    // The counter is raised before the early return below, so selecting a row without a file also
    // makes any read still running stale.
    const int request = ++m_previewRequest;
    const QModelIndex current = m_panel->grid()->currentIndex();
    const QString file = current.isValid()
                             ? AttachmentStore(m_context.db()).fileOf(storedPathOf(current.row()))
                             : QString();
    if (file.isEmpty()) {
        m_panel->showPreview(QImage());
        return;
    }
    // The image is shared between the reading thread and the finished handler, so it outlives
    // whichever of them ends first.
    auto picture = std::make_shared<QImage>();
    QThread *reader = QThread::create([file, size, picture] {
        QImageReader image(file);
        // Auto-transform applies the orientation stored in the picture, and the scaled size makes
        // the reader decode straight to the smaller image.
        image.setAutoTransform(true);
        const QSize original = image.size();
        // An unreadable file has no valid size and is read unscaled; its read returns a null
        // image, which the panel shows as no preview.
        if (original.isValid())
            image.setScaledSize(original.scaled(size, Qt::KeepAspectRatio));
        *picture = image.read();
    });
    // The handler is queued to this object's thread, so the panel is updated only from the
    // window's thread, and only for the newest request.
    connect(reader, &QThread::finished, this, [this, request, picture] {
        if (request == m_previewRequest)
            m_panel->showPreview(*picture);
    });
    // The thread object deletes itself once it has run; nothing else keeps a pointer to it.
    connect(reader, &QThread::finished, reader, &QObject::deleteLater);
    reader->start();
}
